#pragma once
#include <functional>
#include <memory>

namespace tn {

// Waiting and yielding to pending events. Real in the program; instant in tests, where a
// hook can run in place of the yield to simulate what the user does meanwhile.
class Pump {
 public:
  virtual ~Pump() = default;
  virtual void sleep(int milliseconds) = 0;
  virtual void doEvents() = 0;
};

Pump &pump();
// Replaces the pump (tests); null restores the real one. Returns the previous one.
std::unique_ptr<Pump> setPump(std::unique_ptr<Pump> p);

inline void Sleep(int milliseconds) { pump().sleep(milliseconds); }
inline void DoEvents() { pump().doEvents(); }

// A wait during which the windows still repaint and answer: short sleeps, yielding between.
inline void WaitResponsively(int milliseconds) {
  for (int left = milliseconds; left > 0; left -= 50) {
    Sleep(left < 50 ? left : 50);
    DoEvents();
  }
}

// A pump that never waits: it adds up the time asked and calls onDoEvents, when set.
class InstantPump final : public Pump {
 public:
  void sleep(int milliseconds) override { slept += milliseconds; }
  void doEvents() override {
    ++yields;
    if (onDoEvents) onDoEvents();
  }
  long long slept = 0;
  long long yields = 0;
  std::function<void()> onDoEvents;
};

}  // namespace tn
