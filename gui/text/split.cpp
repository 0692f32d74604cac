/*
 * Cuts declarative text into pieces: `split` breaks it at a separator, and `walkMarkers` parts
 * what lies inside delimiters from what lies outside. Both step through the text one UTF-8
 * character at a time with charLen, and the splitting and marker functions below are thin calls
 * that pick a flag or one half of the result. Problems go out through errorMsg, whose plain line
 * names the layout path that a living TLayoutBeingRead keeps in one shared string.
 */
#include "gui/text/split.h"

#include "platform/strings.h"
#include "platform/system.h"

namespace {

// Byte length of the UTF-8 character that starts at `i` (1 for a stray byte).
size_t charLen(std::string_view s, size_t i) {
    // The lead byte gives the length, which is then cut at the end of the text and at the first
    // byte that is not a continuation byte. A damaged character therefore never swallows the next
    // one: C3 followed by "a" gives 1.
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    if (i + n > s.size()) n = s.size() - i;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return k;
    return n;
}

// With a blank as separator and the pair [ ], "[a b] c" gives "a b" and "c": the first blank is
// met while isProtected is set, and the brackets are not copied.
std::vector<std::string> split(std::string_view text, std::string_view sep,
                               std::string_view q1, std::string_view q2, bool quotes) {
    std::vector<std::string> out;
    if (sep.empty()) {
        if (!text.empty()) out.emplace_back(text);
        return out;
    }
    const bool protection = !q1.empty() && !q2.empty();
    bool isProtected = false;
    bool inQuotes = false;
    std::string field;
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = charLen(text, i);
        const std::string_view ch = text.substr(i, len);
        if (quotes && ch == "\"") inQuotes = !inQuotes;
        // True only for a separator longer than one byte; q1 and q2 in such a tail are kept as
        // text.
        if (i + sep.size() > text.size()) {
            // The separator cannot start here: the tail is copied as it stands.
            field.append(ch);
            i += len;
            continue;
        }
        if (!inQuotes && (!protection || !isProtected) && text.compare(i, sep.size(), sep) == 0) {
            out.push_back(std::move(field));
            field.clear();
            i += sep.size();
            continue;
        }
        if (!q1.empty()) {
            // Testing isProtected first lets q1 and q2 be the same character. A second q1 inside
            // the stretch is copied, a stray q2 is dropped.
            if (ch == q1 && !isProtected) isProtected = true;
            else if (ch == q2) isProtected = false;
            else field.append(ch);
        } else {
            field.append(ch);
        }
        i += len;
    }
    if (!field.empty()) out.push_back(std::move(field));
    return out;
}

// The marker walk shared by wyciagnijZnaczniki and usunZnaczniki.
struct MarkerWalk {
    std::vector<std::string> markers;
    std::string outside;
};

// Quotes and delimiters go to neither result, even delimiters that do not count in this mode. Text
// after an opening delimiter that is never closed is lost without a report, because `current` is
// stored only at the close.
MarkerWalk walkMarkers(std::string_view text, std::string_view open, std::string_view close,
                       int mode) {
    MarkerWalk w;
    bool inMarker = false;
    bool inQuotes = false;
    std::string current;
    auto report = [&] {
        errorMsg("BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :" + std::string(text),
                 "a text's marker is not closed, so the text is written as it stands.");
    };
    for (size_t i = 0; i < text.size();) {
        const size_t len = charLen(text, i);
        const std::string_view ch = text.substr(i, len);
        i += len;
        const bool counts = mode == 0 || (mode == 1 && !inQuotes);
        if (ch == open) {
            if (counts) {
                if (inMarker) report();
                else inMarker = true;
            }
        } else if (ch == close) {
            if (counts) {
                if (!inMarker) {
                    report();
                } else {
                    inMarker = false;
                    w.markers.push_back(std::move(current));
                    current.clear();
                }
            }
        } else if (ch == "\"") {
            if (mode != 0) inQuotes = !inQuotes;
        } else if (inMarker) {
            current.append(ch);
        } else {
            w.outside.append(ch);
        }
    }
    return w;
}

}  // namespace

int errorMsg(const std::string& msg) {
    Notify(" >> BLAD! << : " + msg);
    return 0;
}

namespace {
std::string& layoutBeingRead() {
    static std::string path;
    return path;
}
}  // namespace

// The capital letter is needed only when no layout prefix opens the sentence.
int errorMsg(const std::string& msg, const std::string& plain) {
    std::string line = plain;
    if (!layoutBeingRead().empty()) line = "In the layout " + layoutBeingRead() + ", " + line;
    else if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') line[0] = char(line[0] - 'a' + 'A');
    return errorMsg(msg + "\n" + line);
}

// The previous path is kept and put back by the destructor, so these objects nest as long as they
// are destroyed in reverse order.
TLayoutBeingRead::TLayoutBeingRead(std::string path) : _previous(std::move(layoutBeingRead())) {
    layoutBeingRead() = std::move(path);
}

TLayoutBeingRead::~TLayoutBeingRead() { layoutBeingRead() = std::move(_previous); }

std::string usunCytat(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Going byte by byte is enough, since a quote's byte value never occurs inside a longer UTF-8
    // character.
    for (char c : s)
        if (c != '"') out.push_back(c);
    return out;
}

std::vector<std::string> rozbijTekst(std::string_view text, std::string_view sep,
                                     std::string_view q1, std::string_view q2) {
    return split(text, sep, q1, q2, false);
}

std::vector<std::string> rozbijTekstQ(std::string_view text, std::string_view sep,
                                      std::string_view q1, std::string_view q2) {
    return split(text, sep, q1, q2, true);
}

// A sign makes the answer 0, so "-5" is not a number here; the size of the value is not checked.
int jestCalkowita(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return 0;
    return 1;
}

std::vector<std::string> wyciagnijZnaczniki(std::string_view text, std::string_view open,
                                            std::string_view close, int mode) {
    return walkMarkers(text, open, close, mode).markers;
}

std::string usunZnaczniki(std::string_view text, std::string_view open, std::string_view close,
                          int mode) {
    return walkMarkers(text, open, close, mode).outside;
}

std::vector<std::string> usunPuste(const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const auto& p : parts)
        if (!str::trim(p).empty()) out.push_back(p);
    return out;
}
