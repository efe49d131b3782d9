#pragma once
// GridTour's tests run a second time on a PostgreSQL server: with
// QZ_TEST_ENGINE "postgresql" the builder loads the sample database into the
// program's private server before the first test (every test is skipped,
// with the reason, where PostgreSQL cannot run), each test gets a copy of it,
// and GridTour reaches that through its server variable, as a user points it
// at a server.
#include "platform/rtl/types.h"

// A fresh copy of the sample database on the program's server, as a
// connection string; "" when the tests run on the folder the build writes.
String NewServerSampleDatabase();
