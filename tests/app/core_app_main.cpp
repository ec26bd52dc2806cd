// The tests of the lock and of the raise request run in a QCoreApplication: the local sockets
// and the processes they start need its event loop and its application folder.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
