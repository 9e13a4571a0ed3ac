/*
 * The fakes are declared before mSound and mServices, so both are built after the objects they
 * reference.
 */
#include "TestServices.h"

TestServices::TestServices()
    : mSound(std::make_unique<SoundPlayer>(soundOutput))
    , mServices(std::make_unique<Services>(Services{*mSound, urls, preview, loginItems, tray}))
{}

TestServices::~TestServices() = default;
