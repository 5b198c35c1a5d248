#pragma once
// Checks that asking for a service nobody installed fails loudly, naming it: a debug build stops
// at the request (with the message on standard error), a release build throws MissingService.
#include "engine/core/MissingService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef NDEBUG
#define EXPECT_MISSING_SERVICE(statement, message)                                                                     \
    EXPECT_THAT([&] { statement; }, ::testing::ThrowsMessage<::engine::MissingService>(::testing::HasSubstr(message)))
#else
#define EXPECT_MISSING_SERVICE(statement, message) EXPECT_DEATH(statement, message)
#endif
