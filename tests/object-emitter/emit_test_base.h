// Per-test set-up: a temporary directory for the object, the generic Zelt18
// processor, and the object name the activation-record names are made from.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "device/teshproc.h"
#include "driver/main.h"
#include "emit_fixture.h"

class EmitTest : public testing::Test {
protected:
    std::string dir;
    std::string obj;

    void SetUp() override {
        dir = temp_dir();
        obj = dir + "/t.o";
        SetProcessor(TESHPROC_GENERIC_CODE);
        generic_processor_flag = 1;
        strcpy(ofile, "t.o");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};
