#pragma once

#include "platform/failure.h"

#include <gtest/gtest.h>

// The Failure that call throws; records a test failure when it throws none.
template <typename Call> Failure failureOf(Call call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure";
    return Failure(0, {});
}
