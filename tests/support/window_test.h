#pragma once
// Base fixture of the window tests: fresh records, scripted dialogs, and every window destroyed
// at the end so the next test starts from a program that has not run yet.

#include "data/core/records.h"
#include "platform/forms.h"
#include "support/scripted_dialogs.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        ClearEndRequest();
    }
    void TearDown() override {
        FormRegistry::Instance().SetUnloadObserver(nullptr);
        FormRegistry::Instance().DestroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearEndRequest();
    }
    ScriptedDialogs dialogs;
};
