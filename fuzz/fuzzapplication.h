#pragma once

// Creates the one application object the widget code needs, headless, with the fonts the
// tests use. For a target's LLVMFuzzerInitialize.
void startApplication();
