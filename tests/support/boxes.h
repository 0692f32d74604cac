#pragma once
// Message boxes as the toolkit words them: its own quoted text, then on a line of its own
// what went wrong in the player's words. Tests of the quoted texts compare the first part.
#include <string>
#include <vector>

inline std::string quotedPart(const std::string& box) { return box.substr(0, box.find('\n')); }

inline std::vector<std::string> quotedParts(const std::vector<std::string>& boxes) {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(quotedPart(b));
    return out;
}
