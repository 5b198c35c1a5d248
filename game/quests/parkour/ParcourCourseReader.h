#pragma once
// Reads the course of a parkour task from its entry in content/quests/parkour.json.
#include "engine/content/ContentReader.h"
#include "game/quests/parkour/ParcourCourse.h"

namespace ParcourCourseReader {

ParcourCourse Read(const engine::ContentReader& task);

} // namespace ParcourCourseReader
