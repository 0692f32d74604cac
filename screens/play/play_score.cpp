// Score and multiplier, the chest that wrong moves damage, the bag that catches stones,
// sea creatures hiding under tiles, and the panel's display values.
#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/profile/profile.h"
#include "effects/captions.h"
#include "effects/curve.h"
#include "effects/flying_tresure.h"
#include "effects/kamien.h"
#include "effects/living.h"
#include "effects/odpad.h"
#include "effects/particles.h"
#include "game/board/level.h"
#include "game/board/tile.h"
#include "gui/core/gui.h"
#include "gui/frame/deltatime.h"
#include "gui/widgets/button.h"
#include "platform/strings.h"
#include "platform/system.h"
#include "screens/play/main_game.h"

namespace {

// What a creature asks of the play screen when it pays.
class TPlayLivingHost : public TLivingHost {
public:
    // Every call goes through the global mainGame, so the host holds no state of its own and acts
    // on the screen's current level at the moment a creature asks.
    void addMultiplier(float amount) override { mainGame.addMultiplier(amount); }
    int getFreeHintDimNumber() override { return mainGame.getFreeHintDimNumber(); }
    bool hintSlot(int n, float& x, float& y) override {
        // Slots are numbered 0 to 3. For another number x and y stay as the caller left them, so
        // the result must be checked before they are used.
        if (n < 0 || n > 3) return false;
        x = mainGame.animDim[size_t(n)]->x;
        y = mainGame.animDim[size_t(n)]->y;
        return true;
    }
    bool anyHintUsed() override {
        return std::any_of(mainGame.hintUsed.begin(), mainGame.hintUsed.end(), [](int32_t v) { return v != 0; });
    }
    void giveHintBack(int n) override {
        if (n < 0 || n > 3) return;
        // Setting the target to 1 lets _updateHints ease the slot back into view. The used flag is
        // cleared on the screen and on the level, because _prepareHints copies the level's flags
        // back and would otherwise take the hint away again.
        mainGame.dhintT[size_t(n)] = 1;
        mainGame.hintUsed[size_t(n)] = 0;
        if (mainGame.levelPtr) mainGame.levelPtr->hintUsed[size_t(n)] = 0;
    }
    bool levelLost() override { return mainGame.state == "LOSE" || mainGame.state == "LOSE-END"; }
};
TPlayLivingHost gLivingHost;

}  // namespace

// The host is a static object, so the pointer handed over stays valid while the program runs.
void installPlayLivingHost() { setLivingHost(&gLivingHost); }

void TMainGame::addScore(int points, float x, float y) {
    if (state == "WIN") return;
    // The caption shows the points after the multiplier, with the fraction cut off: 25 points at
    // 1.5 show 37.
    createTextCaption(0, int(float(points) * mnoznik), x, y, 1000, levelPtr ? levelPtr->size : 0, nullptr);
    if (levelPtr) levelPtr->score = int(float(levelPtr->score) + float(points) * mnoznik);
}

int TMainGame::addMultiplier(float amount) {
    mnoznik += amount;
    return 0;
}

// Counts one stone that hit the chest. maxMistakes hits are survived and the next one loses: with
// a limit of 5, the sixth calls LOSE. Without a level the limit is 0, so the first hit loses.
void TMainGame::uszkodzSkrzynie() {
    if (state == "LOSE") return;
    // A stone of the last wrong move may land after the board was completed: the win
    // stands, the stone counts nothing.
    if (state == "WIN-1" || state == "WIN") return;
    servicesLink().playMySound("chest_hit_" + std::to_string(Rand(1, 3)));
    TProfile& p = prof();
    p.mistakes += 1;
    const int maxM = levelPtr ? levelPtr->maxMistakes : 0;
    if (p.mistakes > maxM) {
        // Put back to the limit, so the stored count never stays above what the level allows.
        p.mistakes = maxM;
        LOSE();
        servicesLink().playMySound("chest_blow");
    }
}

void TMainGame::wyslijKamien(TTile& tile) {
    const int size = levelPtr ? levelPtr->size : 0;
    // A stone goes to the bag while the bag is unlocked and has room. Otherwise it flies to one of
    // eight chest points picked at random, or to a fixed point if that entry is empty.
    if (kamieniWWorkuNieDosc() == 1 && prof().unlocked[PU_BAG] != 0) {
        float bx = 0, by = 0;
        bonusPosition(PU_BAG, bx, by);
        if (auto stone = createKamien(0, tile.x(), tile.y(), bx, by, size)) stone->gotoworek = 1;
        return;
    }
    const auto& target = chestDim[size_t(Rand(0, 7))];
    createKamien(0, tile.x(), tile.y(), target ? target->x : 880.0f, target ? target->y : 394.0f, size);
}

int TMainGame::kamieniWWorkuNieDosc() {
    // Stones still in the air count as if they had landed, so several sent in quick succession
    // cannot overfill the bag. With a limit of 10, 8 inside and 2 flying leave no room, and the
    // next stone goes to the chest.
    const int count = prof().kamienieWWorku + stonesFlyingToWorek();
    return count < maxKamieni ? 1 : 0;
}

void TMainGame::checkWorek() {
    auto bag = bonusButton(6);
    if (!bag || prof().kamienieWWorku != maxKamieni || !bag->_a) return;
    const float bx = bag->dim->x, by = bag->dim->y;
    createOdpad(worek, bx, getWorekY(), bx + 100, by + 100, bx + 50, by + 50, 0);
    // Clearing _a makes the guard above return on later calls, so a full bag is thrown once and
    // not again in each check.
    bag->_a = 0;
}

// n counts from 0 while the buttons count from 1. Without a button or its dim, x and y are 0 and
// the result is false.
bool TMainGame::bonusPosition(int n, float& x, float& y) {
    x = y = 0;
    auto b = bonusButton(n + 1);
    if (!b || !b->dim) return false;
    x = b->dim->x;
    y = b->dim->y;
    return true;
}

float TMainGame::getWorekY() {
    float x = 0, y = 0;
    bonusPosition(PU_BAG, x, y);
    // The bag rises by up to 50 pixels along a quarter sine, quick at first and slow at the top.
    // At worekAdY 0.5 the sine of 45 degrees gives about 35 pixels.
    return y - std::sin(worekAdY * 90.0f * fx::kPi / 180.0f) * 50.0f;
}

void TMainGame::enableBonus(int n) {
    if (auto b = bonusButton(n + 1)) b->setState(1, 1);
}

int TMainGame::restartWorek() {
    worekAdY = dWorekAdY = 0;
    if (auto bag = bonusButton(6)) bag->setState(1, 1);
    return 0;
}

int TMainGame::_updateWorek() {
    if (prof().unlocked[PU_BAG] == 0) return 0;
    // The bag stays raised while a stone is on its way to it and sinks once none is left.
    dWorekAdY = stonesFlyingToWorek() > 0 ? 1.0f : 0.0f;
    const float step = 0.03f * delta;
    // The step is capped at the target, so the value stops exactly there and does not swing around
    // it.
    if (worekAdY < dWorekAdY) worekAdY = std::fmin(dWorekAdY, worekAdY + step);
    else if (worekAdY > dWorekAdY) worekAdY = std::fmax(dWorekAdY, worekAdY - step);
    return 0;
}

int TMainGame::checkLivings() {
    // Five calls in a hundred get past this line.
    if (Rand(1, 100) > 5) return 0;
    if (!levelPtr || levelPtr->tutorialLevel) return 0;
    // With no creature kinds loaded nothing can hide, and the random range stays valid.
    const int kinds = int(livingList.size());
    if (kinds <= 0) return 0;
    const auto& kind = livingList[size_t(Rand(1, kinds) - 1)];
    levelPtr->byloZwierzatko = 1;
    if (kind) kind->createInLevel(*levelPtr);
    allLivingsN += 1;
    return 0;
}

int TMainGame::_updateLivings() {
    if (!levelPtr) return 0;
    // A creature may end (and leave the list) during its own update: walk a copy.
    const std::vector<std::shared_ptr<TLiving>> walk(levelPtr->livings.begin(), levelPtr->livings.end());
    for (const auto& l : walk)
        if (l && !l->_dead) l->update();
    // Dead creatures leave after the walk. The copy holds its own references, so one removed by
    // its own update is not destroyed in the middle of that call.
    levelPtr->livings.remove_if([](const auto& l) { return !l || l->_dead; });
    return 0;
}

int TMainGame::_updateEfekty() {
    const int32_t now = Millisecs();
    if (now <= efektTime) return 0;
    // Treasures get a chance to sparkle at most once in 500 ms, whatever the frame rate, and each
    // live one then has one chance in ten.
    efektTime = now + 500;
    if (!levelPtr) return 0;
    for (auto& t : levelPtr->flyingTresures) {
        if (!t || t->_dead) continue;
        if (Rand(1, 10) == 10)
            createSkarbParticle(t->x + float(Rand(-10, 10)), t->y + float(Rand(-10, 10)), &particleSkarbu);
    }
    return 0;
}

float TMainGame::getChestFrame() {
    const int maxM = levelPtr ? levelPtr->maxMistakes : 0;
    if (maxM <= 0) return 0.0f;
    // Maps the mistakes onto frames 0 to 6: 2 of 4 give 3. The limit was checked above because it
    // is the divisor here.
    const float f = float(prof().mistakes) / float(maxM) * 6.0f;
    return std::fmax(0.0f, std::fmin(6.0f, f));
}

std::string TMainGame::getScoreString() {
    std::string s = std::to_string(levelPtr ? levelPtr->score : 0);
    // Pads with zeros to eight digits, so 1250 becomes 00001250. A longer score is shown whole.
    if (s.size() < 8) s.insert(0, 8 - s.size(), '0');
    return s;
}

std::string TMainGame::getTimeString(int seconds) { return ::getTimeString(seconds); }

std::string TMainGame::getMnoznikString() {
    // Locale-proof: the panel always shows a point.
    const std::string s = str::formatFloat(double(mnoznik));
    const auto dot = s.find('.');
    if (dot == std::string::npos) return "";
    // Keeps the point and one digit after it, cutting and not rounding: 1.25 is shown as 1.2.
    return s.substr(0, std::min(s.size(), dot + 2));
}
