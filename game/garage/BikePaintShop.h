#pragma once
// The paint panel's work on the shown bike: while the panel is open the picker's colour is
// previewed every 0.1 s on the body or, with the body toggle off, on the rims; paying commits and
// stores both colours; an unpaid preview is dropped by returning both to their committed colour.
// The menu controller opens and closes the panel and shows the not-enough-money notice.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Toggle.h"

#include <cstdint>

class BikeColor;
class BikeSettings;

class BikePaintShop : public engine::Component {
public:
    static constexpr std::int32_t kRepaintPrice = 5000; // body and rims together
    static constexpr float kPreviewPeriod = 0.1f;

    engine::Handle<engine::ColorPicker> picker;
    engine::Handle<engine::Toggle> bodyToggle; // on paints the body, off the rims

    // Opening: the records of `shown` are the ones painted, committed as they show now.
    void Open(BikeSettings& shown);
    // Closing stops the preview; the colours stay as they show.
    void Close();
    void RepaintTheBikeRepeating();
    // The body toggle switched: the picker moves to the colour the newly chosen part shows.
    void PaintedPartChanged();
    // Pays for both colours of the bike at position `index` and stores them; false, and nothing
    // paid or stored, with less than the price (or with the panel never opened).
    bool RepaintBike(std::int32_t index);
    // Both records back to their committed colour; nothing before the panel first opened.
    void ReturnColor();

    BikeColor* bodyColor() const;
    BikeColor* wheelsColor() const;

private:
    static constexpr const char* kPreview = "RepaintTheBikeRepeating";

    BikeColor* painted() const;

    engine::Handle<BikeSettings> shown_;
};
