// The port's version, shown by --version and in crash reports.
#pragma once

#define ORBT_VERSION "0.1.0"
