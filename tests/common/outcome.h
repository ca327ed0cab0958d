#pragma once
// Counts of the actions a caller handed to an advertisement request: how often
// the host's answers ran the success and the failure action.

#include "bridge/exports/jni_tool.h"

struct Outcome {
    int success = 0;
    int failure = 0;
    JNITool::Callback onSuccess() {
        return [this] { ++success; };
    }
    JNITool::Callback onFailure() {
        return [this] { ++failure; };
    }
};
