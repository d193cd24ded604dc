#pragma once
#include "app/about_window.h"
