/*
 * Keeps the program-wide Pump in a function-local static, created on first use as a RealPump that
 * truly sleeps and processes Qt events; setPump swaps in another and returns the old one.
 */
#include "platform/Pump.h"

#include <QCoreApplication>
#include <QThread>

namespace tn {
namespace {

class RealPump final : public Pump {
 public:
  void sleep(int milliseconds) override {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
  }
  void doEvents() override { QCoreApplication::processEvents(); }
};

std::unique_ptr<Pump> &current() {
  static std::unique_ptr<Pump> p = std::make_unique<RealPump>();
  return p;
}

}  // namespace

Pump &pump() { return *current(); }

std::unique_ptr<Pump> setPump(std::unique_ptr<Pump> p) {
  if (!p) p = std::make_unique<RealPump>();
  std::swap(current(), p);
  return p;
}

}  // namespace tn
