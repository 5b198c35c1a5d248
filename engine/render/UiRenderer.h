#pragma once
// Draws the interface: every active canvas, lowest sort order first; in each, the active objects in
// hierarchy order (parents under their children, later siblings over earlier ones), images and
// texts faded by the fading groups above them.
//
// An image's sprite names its look: "" a plain rectangle, "rounded" a panel with round corners,
// "circle", or an icon: "cash", "coin" (or "gold"), "star", "arrow" (right), "arrowLeft",
// "arrowUp", "arrowDown". Polylines draw their lines.
namespace engine {

class GameObject;
class Image;
class Painter2D;
class Text;
class UiPolyline;

class UiRenderer {
public:
    static void paint(Painter2D& painter);

private:
    static void paintTree(Painter2D& painter, const GameObject& object, bool isCanvasRoot);
    static void paintImage(Painter2D& painter, const Image& image);
    static void paintText(Painter2D& painter, const Text& text);
    static void paintLines(Painter2D& painter, const UiPolyline& lines);
};

} // namespace engine
