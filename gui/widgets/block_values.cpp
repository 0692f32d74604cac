/*
 * Finds a layout's font by its id; when there is none, it reports `shown`, the caller's wording,
 * and returns null.
 */
#include "gui/widgets/block_values.h"

#include "gui/core/qgmfont.h"

namespace blockval {

TImageFont layoutFont(const std::string& id, const TGui* gui, const std::string& shown) {
    if (auto f = TQGMFont::getByID(id, gui)) return f->_font;
    errorMsg("Nie znaleziono czcionki : " + shown,
             "a menu names a font the layout does not declare (" + shown + "), so its texts go without it.");
    return nullptr;
}

}  // namespace blockval
