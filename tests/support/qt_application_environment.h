#pragma once
// One Qt application for the whole test program, made before the first test. Each
// test program that needs widgets registers it once:
//   [[maybe_unused]] ::testing::Environment* const kQtEnvironment =
//       ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
#include <QApplication>
#include <memory>

#include <gtest/gtest.h>

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "tarnu_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
