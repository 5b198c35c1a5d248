/*
 * Links the colour picker to the two BikeColor records of the bike handed to Open. A repeating
 * call copies the picker's colour to the part the toggle names, and RepaintBike takes the price
 * and commits both records. Open must come first, since every record is reached through shown_.
 */
#include "game/garage/BikePaintShop.h"

#include "game/garage/BikeSettings.h"
#include "game/save/SaveSystem.h"

void BikePaintShop::Open(BikeSettings& shown) {
    shown_ = shown;
    for (BikeColor* record : {bodyColor(), wheelsColor()}) record->originalColor = record->shownColor();
    // The picker starts at the colour of the part it paints, so opening changes nothing by itself.
    PaintedPartChanged();
    invokeRepeating(kPreview, kPreviewPeriod, kPreviewPeriod, [this] { RepaintTheBikeRepeating(); });
}

void BikePaintShop::Close() { cancelInvoke(kPreview); }

void BikePaintShop::RepaintTheBikeRepeating() {
    BikeColor* record = painted();
    if (record && picker) record->ColorBikePreview(picker->color());
}

void BikePaintShop::PaintedPartChanged() {
    // Without this the next preview would put the former part's colour on the newly chosen one.
    if (BikeColor* record = painted(); record && picker) picker->setColor(record->shownColor());
}

bool BikePaintShop::RepaintBike(std::int32_t index) {
    ::SaveData saves = SaveSystem::CreateOrGetSaves();
    // Both tests come before the first write, so a refusal leaves the balance, the save and the
    // paint as they were.
    if (saves.currency_dollars < kRepaintPrice || !shown_) return false;
    saves.currency_dollars -= kRepaintPrice;
    SaveSystem::SaveData(saves);
    bodyColor()->ColorBike(true, index, true);
    wheelsColor()->ColorBike(false, index, true);
    return true;
}

void BikePaintShop::ReturnColor() {
    if (!shown_) return;
    bodyColor()->ReturnColor();
    wheelsColor()->ReturnColor();
}

BikeColor* BikePaintShop::bodyColor() const { return shown_ ? &shown_->bodyColor : nullptr; }

BikeColor* BikePaintShop::wheelsColor() const { return shown_ ? &shown_->wheelsColor : nullptr; }

BikeColor* BikePaintShop::painted() const {
    // With no toggle the body is the part painted.
    const bool body = !bodyToggle || bodyToggle->isOn();
    return body ? bodyColor() : wheelsColor();
}
