/*
 * Keeps a ranked list of scores, draws it and converts it to and from keyed file data. New rows
 * enter through addNewEntry, which sorts and trims the list, so a row's index gives its rank when
 * drawn. The reader and writer work on plain row vectors and share one key scheme; neither sorts,
 * so file order is list order. Fading is separate: update moves alpha towards dAlpha, and draw
 * multiplies it by the caller's own alpha.
 */
#include "screens/highscores/score_table.h"

#include <algorithm>

#include "app/profile/profile.h"
#include "gui/data/qcmfile.h"
#include "gui/frame/deltatime.h"
#include "gui/text/type_style.h"
#include "platform/graphics.h"

int TScoreTab::drawInfoText(const std::string& text, float x, float y, float a) {
    SetBlend(ALPHABLEND);
    const TRGB& ink = typestyle::kInk;
    SetColor(ink.r, ink.g, ink.b);
    SetAlpha(0.5f * a);
    // Painted back to front: the shadow, then four diagonal copies as the rim, then the gold text,
    // which must come last to stay on top.
    DrawText(text, x + 2, y + 2);
    SetAlpha(a);
    DrawText(text, x + 1, y + 1);
    DrawText(text, x - 1, y + 1);
    DrawText(text, x + 1, y - 1);
    DrawText(text, x - 1, y - 1);
    const TRGB& gold = typestyle::kGold;
    SetColor(gold.r, gold.g, gold.b);
    DrawText(text, x, y);
    return 0;
}

int TScoreTab::draw(float a) {
    SetColor(255, 255, 255);
    SetAlpha(alpha * a);
    SetBlend(ALPHABLEND);
    // drawInfoText sets blend, colour and alpha but not scale or rotation, so whatever was drawn
    // before must be cleared here.
    SetScale(1, 1);
    SetRotation(0);
    for (size_t k = 0; k < list.size(); ++k) {
        const auto& row = list[k];
        if (!row) continue;
        // Position follows the index, so a skipped null row leaves a gap: k = 2 is rank 3 at y
        // 120.
        const float y = 60 + 30 * float(k);
        drawInfoText(std::to_string(k + 1), 50, y, alpha * a);
        drawInfoText(std::to_string(row->numerLevelu), 100, y, alpha * a);
        drawInfoText(row->user, 150, y, alpha * a);
    }
    return 0;
}

int TScoreTab::update() {
    // The step is clamped to the target, so the fade never overshoots; from 0 to 1 takes a summed
    // delta of 20.
    if (alpha < dAlpha) alpha = std::min(dAlpha, alpha + 0.05f * delta);
    if (alpha > dAlpha) alpha = std::max(dAlpha, alpha - 0.05f * delta);
    return 0;
}

std::shared_ptr<TScoreData> TScoreTab::getLowestScoreData() const {
    std::shared_ptr<TScoreData> lowest;
    for (const auto& row : list)
        if (row && (!lowest || row->score < lowest->score)) lowest = row;
    return lowest;
}

int TScoreTab::sortScores(const TScoreData& a, const TScoreData& b) { return a.score - b.score; }

int TScoreTab::addNewEntry(const TProfile& profile) {
    auto row = std::make_shared<TScoreData>();
    row->user = profile.name;
    row->score = profile.score;
    row->numerLevelu = profile.numerLevelu;
    list.push_back(row);
    // The new row is at the back, so the stable sort leaves it below equal scores. In a full
    // table, a newcomer that only ties the lowest score becomes row 16 and is cut.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return sortScores(*a, *b) > 0;
    });
    if (list.size() > kMaxRows) list.resize(kMaxRows);
    return 0;
}

std::vector<std::shared_ptr<TScoreData>> readScoreRows(const TQCMFile& file) {
    std::vector<std::shared_ptr<TScoreData>> rows;
    // A count past the rows stored reads as empty rows, but never more than a full table or
    // the rows the file holds: a count of 1e9 is not a reason to make 1e9 rows.
    const int32_t n = file.getCount("highScore::i", "high", int32_t(TScoreTab::kMaxRows));
    for (int32_t i = 1; i <= n; ++i) {
        const std::string key = "highScore::high" + std::to_string(i) + "::";
        auto row = std::make_shared<TScoreData>();
        row->user = file.getString(key + "user", 0);
        row->score = file.getInt(key + "score");
        row->numerLevelu = file.getInt(key + "numerLevelu");
        rows.push_back(row);
    }
    return rows;
}

std::shared_ptr<TQCMFile> scoreRowsFile(const std::vector<std::shared_ptr<TScoreData>>& rows) {
    auto file = createQCMFile();
    file->setFloat("highscore::i", float(rows.size()), 0);
    int i = 1;
    for (const auto& row : rows) {
        const std::string key = "highScore::high" + std::to_string(i++) + "::";
        const TScoreData empty;
        // A null row is written with default values, keeping the numbering unbroken up to the
        // stored count.
        const TScoreData& r = row ? *row : empty;
        file->setString(key + "user", r.user, 0);
        file->setFloat(key + "score", float(r.score), 0);
        file->setFloat(key + "numerLevelu", float(r.numerLevelu), 0);
    }
    return file;
}
