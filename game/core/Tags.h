#pragma once
// Every tag the game gives its objects, in one place so the writers and readers agree. The engine
// knows two of them by their text: its traffic follows "Player" and its touch input leaves the
// controls under a "CameraControl" area to the camera.
namespace Tags {

inline constexpr const char* Untagged = "Untagged";           // what the engine gives an object
inline constexpr const char* Player = "Player";               // the ridden bike and every part of its rider
inline constexpr const char* CameraControl = "CameraControl"; // the garage's area that spins the view

// The ground kinds under the wheels: each sounds, smokes and grips its own way.
inline constexpr const char* Street = "street";
inline constexpr const char* Dirt = "dirt";
inline constexpr const char* Grass = "grass";
inline constexpr const char* Sand = "sand";

} // namespace Tags
