// Fakes are implementers, not ports: their bodies are not counted.
#pragma once

struct FakeScreen {
    virtual void showSettings() {}
};
