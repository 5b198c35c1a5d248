/*
 * Turns the airport's content into boxes, meshes, colliders and occluders in a SceneryBatch. The
 * constructor of a short-lived Airport reads and checks the content first, so build() can count on
 * areas of positive size and on two runway numbers made of digits. build() then lays the surfaces,
 * marks them, and adds the buildings, the parked planes and the windsock. Areas are flat, their
 * second coordinate being world Z, and the tarmac's top at y = 0 is the level from which the other
 * heights are measured.
 */
#include "game/world/AirportBuilder.h"
#include "game/core/Tags.h"

#include "engine/core/SeededRandom.h"
#include "engine/render/MeshBuilder.h"
#include "game/world/ContentRanges.h"
#include "game/world/FacadeBuilder.h"
#include "game/world/Palette.h"
#include "game/world/Placement.h"
#include "game/world/PropModels.h"
#include "game/world/RoadBuilder.h"

#include <cmath>

using engine::Color;
using engine::ContentReader;
using palette::kWhitePaint;
using palette::kYellowPaint;
using Look = SceneryBatch::Look;

namespace {

const Color kGrass{0.4f, 0.55f, 0.28f, 1};
const Color kTarmac{0.36f, 0.365f, 0.37f, 1};
const Color kRunway{0.22f, 0.225f, 0.235f, 1};
// Paint boxes are centred at half this height, so they rest on the tarmac at y = 0 and their tops
// stand 2 cm clear of it. At the same height as the tarmac the two surfaces would flicker.
constexpr float kPaintHeight = 0.02f;
// Metres of pads and buildings.
constexpr float kMinExtent = 1.0f, kMaxExtent = 500.0f;
constexpr float kMaxHeight = 300.0f;

struct Area {
    glm::vec2 min, max;
    glm::vec2 center() const { return 0.5f * (min + max); }
    glm::vec2 size() const { return max - min; }
};

// Equal or swapped corners are reported as a content error. Later code needs the positive size:
// the hangar lamps, for example, step by a fraction of the width, and a zero step would not end.
Area readArea(const ContentReader& area) {
    Area result{area["min"].vec2(), area["max"].vec2()};
    if (result.max.x <= result.min.x || result.max.y <= result.min.y) area.fail("must have max beyond min");
    return result;
}

glm::vec3 at(glm::vec2 p, float y) { return {p.x, y, p.y}; }

// Seven-segment digits painted on the runway, read from the approach end.
void paintNumber(SceneryBatch& batch, const std::string& digits, glm::vec2 start, glm::vec2 along) {
    // Bit s of an entry switches on segments[s] below, so the order of the bits and the order of
    // that array must stay in step. The index is the digit itself, which is why the constructor
    // admits nothing but 0 to 9.
    static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const glm::vec2 left(-along.y, along.x);
    constexpr float kWide = 6.0f, kTall = 18.0f, kStroke = 1.2f;
    // Digits stand 9 m apart and are centred on `start`. With two digits the factors are -0.5 and
    // 0.5, which puts the first 4.5 m to the left and the second 4.5 m to the right.
    for (std::size_t n = 0; n < digits.size(); ++n) {
        const int bits = kSegments[digits[n] - '0'];
        const glm::vec2 origin =
            start + left * ((static_cast<float>(n) - 0.5f * static_cast<float>(digits.size() - 1)) * -9.0f);
        // Segment centres in the digit's frame: x to the reader's right, y away from the reader.
        const glm::vec3 segments[7] = {
            {0, kTall, 1},       {kWide / 2, 0.75f * kTall, 0},  {kWide / 2, 0.25f * kTall, 0},
            {0, 0, 1},           {-kWide / 2, 0.25f * kTall, 0}, {-kWide / 2, 0.75f * kTall, 0},
            {0, 0.5f * kTall, 1}};
        for (int s = 0; s < 7; ++s) {
            if (!(bits & (1 << s))) continue;
            const glm::vec2 p = origin - left * segments[s].x + along * segments[s].y;
            const bool horizontal = segments[s].z > 0.0f;
            // Sizes are in the digit's own frame, and the yaw below turns that frame's Z toward
            // `along`. An upright is half the digit's height, 9 m, so the two on one side meet in
            // the middle.
            const glm::vec3 size =
                horizontal ? glm::vec3(kWide, kPaintHeight, kStroke) : glm::vec3(kStroke, kPaintHeight, 0.5f * kTall);
            batch.mesh(Look::Solid, at(p, 0))
                .box(size, kWhitePaint,
                     placement::at(at(p, 0.5f * kPaintHeight), placement::yawOf({along.x, 0, along.y})));
        }
    }
}

class Airport {
public:
    // Reads the whole content before anything is built. The seed is taken first because random_ is
    // set up in the initializer list, ahead of the body.
    Airport(const ContentReader& content, glm::vec2 size, SceneryBatch& batch)
        : batch_(batch), size_(size), random_(static_cast<std::uint64_t>(content["seed"].integer())) {
        roads_ = RoadBuilder::read(content["roads"]);
        for (const ContentReader& pad : content["pads"].items())
            pads_.push_back({pad["at"].vec3(), pad["radius"].number(kMinExtent, kMaxExtent)});
        const ContentReader runway = content["runway"];
        runway_ = readArea(runway);
        for (const ContentReader& number : runway["numbers"].items()) runwayNumbers_.push_back(number.text());
        for (const std::string& n : runwayNumbers_)
            if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos)
                runway["numbers"].fail("must be digits");
        // runwayMarkings() indexes this list with 0 and 1, so exactly two entries are required:
        // the first is painted at the low end of the runway's axis, the second at the high end.
        if (runwayNumbers_.size() != 2) runway["numbers"].fail("must give the numbers of both ends");
        for (const ContentReader& taxiway : content["taxiways"].items()) taxiways_.push_back(readArea(taxiway));
        apron_ = readArea(content["apron"]);
        terminal_ = readArea(content["terminal"]);
        terminalHeight_ = content["terminal"]["height"].number(kMinExtent, kMaxHeight);
        for (const ContentReader& hangar : content["hangars"].items()) hangars_.push_back(readArea(hangar));
        hangarHeight_ = content["hangarHeight"].number(kMinExtent, kMaxHeight);
        tower_ = content["tower"]["at"].vec2();
        towerHeight_ = content["tower"]["height"].number(kMinExtent, kMaxHeight);
        for (const ContentReader& plane : content["planes"].items())
            planes_.push_back({plane["at"].vec2(), plane["yaw"].number(-contentRange::kMaxYaw, contentRange::kMaxYaw),
                               plane["color"].color()});
    }

    void build() {
        // The grass top lies at -0.15, below the tarmac at 0, so paved areas can overlap the
        // full-size grass slab without the two surfaces fighting.
        batch_.solidBox({0.0f, -0.4f, 0.0f}, {size_.x, 0.5f, size_.y}, kGrass, Tags::Grass);
        for (const auto& [line, width] : roads_) RoadBuilder::pave(batch_, line, width);
        for (const auto& [center, radius] : pads_) RoadBuilder::pad(batch_, center, radius);
        tarmac(runway_, kRunway);
        for (const Area& taxiway : taxiways_) tarmac(taxiway, kTarmac);
        tarmac(apron_, kTarmac);
        runwayMarkings();
        taxiwayMarkings();
        apronMarkings();
        terminal();
        for (const Area& hangar : hangars_) this->hangar(hangar);
        tower();
        const Prop airliner = PropModels::airliner();
        for (const auto& [where, yaw, livery] : planes_) {
            airliner.addTo(batch_, placement::at(at(where, 0.0f), yaw), livery);
            // Yaw 0 gives +Z and yaw 90 gives +X, the same direction that apronMarkings() uses for
            // the plane's guide line.
            const glm::vec3 axis(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
            // Two boxes stand in for the airliner: this long one along its axis, from 1.2 m to 5.6
            // m above the ground, and a flat one across it for the wings, from 2.3 m to 2.9 m.
            // Below them the way is open.
            batch_.collider(at(where, 3.4f), {4.2f, 4.4f, 38.0f}, Tags::Untagged, yaw);
            batch_.collider(at(where, 2.6f) + 0.5f * axis, {32.0f, 0.6f, 6.0f}, Tags::Untagged, yaw);
        }
        // Placed 20 m outside the runway's +Z side and 40 m back from its +X end.
        windsock(runway_.max + glm::vec2(-40.0f, 20.0f));
    }

private:
    struct Plane {
        glm::vec2 at;
        float yaw;
        Color livery;
    };

    // The slab is 0.5 m thick and centred at -0.25, which brings its top to y = 0, the level all
    // the markings assume.
    void tarmac(const Area& area, const Color& color) {
        batch_.solidBox(at(area.center(), -0.25f), {area.size().x, 0.5f, area.size().y}, color, Tags::Street);
    }

    void paint(glm::vec2 center, glm::vec2 size, const Color& color) {
        batch_.box(at(center, 0.5f * kPaintHeight), {size.x, kPaintHeight, size.y}, color);
    }

    // The markings are laid out in the runway's own frame, `along` its axis and `side` across it,
    // both measured from the centre, so one set of numbers serves a runway on either axis.
    // Distances from the ends are fixed metres and don't scale with the length.
    void runwayMarkings() {
        const glm::vec2 c = runway_.center(), s = runway_.size();
        // The longer side gives the direction; a square area counts as running along Z.
        const bool alongX = s.x > s.y;
        const float length = alongX ? s.x : s.y, width = alongX ? s.y : s.x;
        const glm::vec2 axis = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1), across(-axis.y, axis.x);
        auto box = [&](float along, float side, float l, float w, const Color& color) {
            const glm::vec2 p = c + axis * along + across * side;
            paint(p, alongX ? glm::vec2(l, w) : glm::vec2(w, l), color);
        };
        for (float side : {-1.0f, 1.0f}) box(0.0f, side * (0.5f * width - 1.5f), length - 4.0f, 0.9f, kWhitePaint);
        // Centre-line dashes are 30 m long with 30 m gaps. Their centres keep 90 m from both ends,
        // which leaves room for the threshold bars and most of the number's length.
        for (float a = -0.5f * length + 90.0f; a < 0.5f * length - 90.0f; a += 60.0f)
            box(a, 0.0f, 30.0f, 0.9f, kWhitePaint);
        for (float end : {-1.0f, 1.0f}) {
            const float threshold = end * (0.5f * length - 12.0f);
            for (int bar = 0; bar < 8; ++bar) {
                // Four bars go on each side of an open middle. Bar 3 lands at -2.3 - 2 = -4.3 and
                // bar 4 at 4.3, while the outer two lie at 18.1 either way. With their own width
                // the bars span 38 m, whatever the runway's width.
                const float side = (static_cast<float>(bar) - 3.5f) * 4.6f + (bar < 4 ? -2.0f : 2.0f);
                box(threshold, side, 30.0f, 1.8f, kWhitePaint);
            }
            for (float d : {150.0f, 300.0f})
                for (float side : {-1.0f, 1.0f}) box(end * (0.5f * length - d), side * 6.0f, 22.0f, 3.0f, kWhitePaint);
            // Edge lights along the sides, green at the threshold.
            for (float k = -0.5f * width + 1.0f; k <= 0.5f * width - 1.0f; k += 4.0f)
                batch_.box(at(c + axis * end * (0.5f * length - 1.0f) + across * k, 0.1f), {0.5f, 0.2f, 0.5f},
                           Color::white(), Look::Green);
            // The number starts 60 m in from its end and its top points to the middle of the
            // runway, so an aircraft landing from that end reads it upright.
            const std::string& number = runwayNumbers_[end < 0 ? 0 : 1];
            paintNumber(batch_, number, c + axis * end * (0.5f * length - 60.0f), -end * axis);
        }
        // White lamps stand 1.5 m outside the paved edge, in pairs 50 m apart, beginning 30 m from
        // the low end.
        for (float a = -0.5f * length + 30.0f; a < 0.5f * length - 20.0f; a += 50.0f)
            for (float side : {-1.0f, 1.0f})
                batch_.box(at(c + axis * a + across * side * (0.5f * width + 1.5f), 0.15f), {0.4f, 0.3f, 0.4f},
                           Color::white(), Look::Lamps);
    }

    void taxiwayMarkings() {
        for (const Area& taxiway : taxiways_) {
            const glm::vec2 c = taxiway.center(), s = taxiway.size();
            const bool alongX = s.x > s.y;
            paint(c, alongX ? glm::vec2(s.x, 0.35f) : glm::vec2(0.35f, s.y), kYellowPaint);
            const float length = alongX ? s.x : s.y, width = alongX ? s.y : s.x;
            // Blue lamps run in pairs 1 m outside the taxiway's edges, 30 m apart, the first pair
            // 5 m in from the low end.
            for (float a = -0.5f * length + 5.0f; a < 0.5f * length; a += 30.0f) {
                for (float side : {-1.0f, 1.0f}) {
                    const glm::vec2 p = alongX ? glm::vec2(c.x + a, c.y + side * (0.5f * width + 1.0f))
                                               : glm::vec2(c.x + side * (0.5f * width + 1.0f), c.y + a);
                    batch_.box(at(p, 0.15f), {0.3f, 0.3f, 0.3f}, Color::white(), Look::Blue);
                }
            }
        }
    }

    void apronMarkings() {
        for (const auto& plane : planes_) {
            const glm::vec2 axis(std::sin(glm::radians(plane.yaw)), std::cos(glm::radians(plane.yaw)));
            // The guide line under each plane is a row of small squares 2 m apart, reaching 30 m
            // both ways. paint() takes no angle, so dots are what lets the line follow any yaw.
            for (float d = -30.0f; d <= 30.0f; d += 2.0f) {
                const glm::vec2 p = plane.at + axis * d;
                paint(p, glm::vec2(0.3f), kYellowPaint);
            }
        }
        for (float x = apron_.min.x + 10.0f; x < apron_.max.x; x += 60.0f)
            paint({x, apron_.max.y - 4.0f}, {30.0f, 0.3f}, kYellowPaint);
    }

    void terminal() {
        const glm::vec2 c = terminal_.center(), s = terminal_.size();
        const Color concrete{0.78f, 0.77f, 0.74f, 1};
        // Drawing, collision and occlusion are three separate calls with the same box; a change to
        // the terminal's size or place has to reach all of them.
        batch_.box(at(c, 0.5f * terminalHeight_), {s.x, terminalHeight_, s.y}, concrete);
        batch_.collider(at(c, 0.5f * terminalHeight_), {s.x, terminalHeight_, s.y}, Tags::Untagged);
        batch_.occluder(at(c, 0.5f * terminalHeight_), {s.x, terminalHeight_, s.y});
        batch_.box(at(c, terminalHeight_ + 0.6f), {s.x + 6.0f, 1.2f, s.y + 8.0f}, {0.6f, 0.62f, 0.66f, 1});
        // A dark glass band from 1 m to 7 m. It is 0.2 m larger than the walls both ways, so it
        // stands 0.1 m proud of them and isn't hidden inside. The rows of windows begin above it,
        // at 7.5 m.
        batch_.box(at(c, 4.0f), {s.x + 0.2f, 6.0f, s.y + 0.2f}, {0.2f, 0.3f, 0.38f, 1});
        FacadeBuilder::windows(batch_, c, s, 7.5f, terminalHeight_ - 0.5f, 0.55f, random_);
        // Jet bridges out toward the apron.
        for (float x = terminal_.min.x + 40.0f; x < terminal_.max.x - 20.0f; x += 60.0f) {
            // Each bridge reaches 24 m out from the +Z wall with its underside at 4 m, exactly the
            // top of the post below it. The layout therefore expects the apron on the +Z side.
            batch_.box({x, 5.5f, terminal_.max.y + 12.0f}, {3.0f, 3.0f, 24.0f}, {0.7f, 0.7f, 0.72f, 1});
            batch_.box({x, 2.0f, terminal_.max.y + 22.0f}, {1.0f, 4.0f, 1.0f}, {0.3f, 0.3f, 0.32f, 1});
            batch_.collider({x, 5.5f, terminal_.max.y + 12.0f}, {3.0f, 3.0f, 24.0f}, Tags::Untagged);
            batch_.collider({x, 2.0f, terminal_.max.y + 22.0f}, {1.0f, 4.0f, 1.0f}, Tags::Untagged);
        }
    }

    void hangar(const Area& area) {
        const glm::vec2 c = area.center(), s = area.size();
        const Color walls{0.62f, 0.66f, 0.7f, 1}, roof{0.5f, 0.55f, 0.6f, 1};
        batch_.box(at(c, 0.5f * hangarHeight_), {s.x, hangarHeight_, s.y}, walls);
        batch_.occluder(at(c, 0.5f * hangarHeight_), {s.x, hangarHeight_, s.y});
        // The collider goes 6 m above the walls to take in the arched roof. The arch rises 0.3 of
        // its radius, so a hangar 40 m wide has a roof 20 * 0.3 = 6 m high, just covered.
        batch_.collider(at(c, 0.5f * hangarHeight_ + 3.0f), {s.x, hangarHeight_ + 6.0f, s.y}, Tags::Untagged);
        // An arched roof: a cylinder along the hangar's depth, flattened, its lower half inside the walls.
        batch_.mesh(Look::Solid, at(c, 0))
            .cylinder(0.5f * s.x, s.y, 20, roof,
                      glm::scale(glm::rotate(placement::at(at(c, hangarHeight_)), glm::radians(90.0f), {1, 0, 0}),
                                 {1.0f, 1.0f, 0.3f}));
        // The doorway is a dark panel standing slightly out of the +Z wall. It is drawn only: the
        // collider above fills the whole hangar, so nothing can ride inside.
        batch_.box({c.x, 0.45f * hangarHeight_, area.max.y + 0.05f}, {0.8f * s.x, 0.9f * hangarHeight_, 0.2f},
                   {0.12f, 0.13f, 0.15f, 1});
        for (float x = -0.4f * s.x; x <= 0.4f * s.x; x += 0.2f * s.x)
            batch_.box({c.x + x, hangarHeight_ - 1.0f, area.max.y + 0.3f}, {1.2f, 0.4f, 0.4f}, Color::white(),
                       Look::Lamps);
    }

    void tower() {
        // This reference is used again after another call to batch_.mesh() below, so it has to
        // stay valid across that call.
        auto& mesh = batch_.mesh(Look::Solid, at(tower_, 0));
        const Color concrete{0.85f, 0.85f, 0.82f, 1};
        // The parts are stacked without gaps: the shaft up to towerHeight_, a disc to +1, the
        // glass cabin to +5, its roof to +5.8, the mast to +13.8, and the red light around its
        // tip. Changing one part's height means moving all those above it.
        mesh.cylinder(3.0f, towerHeight_, 12, concrete, placement::at(at(tower_, 0.5f * towerHeight_)));
        mesh.cylinder(5.5f, 1.0f, 16, concrete, placement::at(at(tower_, towerHeight_ + 0.5f)));
        batch_.mesh(Look::Windows, at(tower_, 0))
            .cylinder(5.2f, 4.0f, 16, {0.55f, 0.75f, 0.8f, 1}, placement::at(at(tower_, towerHeight_ + 3.0f)));
        mesh.cylinder(6.0f, 0.8f, 16, {0.3f, 0.32f, 0.36f, 1}, placement::at(at(tower_, towerHeight_ + 5.4f)));
        mesh.cylinder(0.15f, 8.0f, 6, concrete, placement::at(at(tower_, towerHeight_ + 9.8f)));
        batch_.box(at(tower_, towerHeight_ + 14.0f), {0.6f, 0.6f, 0.6f}, Color::white(), Look::Red);
        // Covers the shaft alone, as a 5 m square for a circle 6 m across; the wider cabin has no
        // collider.
        batch_.collider(at(tower_, 0.5f * towerHeight_), {5.0f, towerHeight_, 5.0f}, Tags::Untagged);
    }

    void windsock(glm::vec2 where) {
        auto& mesh = batch_.mesh(Look::Solid, at(where, 0));
        mesh.cylinder(0.12f, 8.0f, 6, {0.6f, 0.6f, 0.62f, 1}, placement::at(at(where, 4.0f)));
        // Turning by -80 degrees about Z brings the upright Y axis to within 10 degrees of level,
        // pointing to +X, so the sock looks filled by wind.
        mesh.add(*PropModels::cone(0.7f, 4.0f, 8, {1.0f, 0.45f, 0.1f, 1}),
                 glm::rotate(placement::at(at(where, 7.6f)), glm::radians(-80.0f), {0, 0, 1}));
    }

    SceneryBatch& batch_;
    glm::vec2 size_;
    // Drawn from only for the terminal's windows, so the seed alters nothing else placed by this
    // class itself.
    engine::SeededRandom random_;
    std::vector<RoadBuilder::Road> roads_;
    std::vector<std::pair<glm::vec3, float>> pads_;
    Area runway_{}, apron_{}, terminal_{};
    std::vector<std::string> runwayNumbers_;
    std::vector<Area> taxiways_, hangars_;
    float terminalHeight_ = 15.0f, hangarHeight_ = 14.0f;
    glm::vec2 tower_{0.0f};
    float towerHeight_ = 40.0f;
    std::vector<Plane> planes_;
};

} // namespace

// The Airport holds a reference to the batch and is gone when this call returns; what it built
// stays in the batch.
void AirportBuilder::build(const ContentReader& content, glm::vec2 size, SceneryBatch& batch) {
    Airport(content, size, batch).build();
}
