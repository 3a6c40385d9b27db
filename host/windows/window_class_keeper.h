#pragma once

namespace host {

// Registers the host's window class once at a time: on first use, and again after the last
// window object is gone and the class was unregistered. Never freed; main thread only.
class WindowClassKeeper {
 public:
  static WindowClassKeeper& Instance();

  // The class name, registering the class first when it is not registered.
  const wchar_t* ClassName();
  void Unregister();

  bool registered() const { return registered_; }

 private:
  WindowClassKeeper() = default;

  bool registered_ = false;
};

}  // namespace host
