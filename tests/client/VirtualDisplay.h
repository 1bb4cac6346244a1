#pragma once
// An Xvfb server of the test process's own on the first free display number; DISPLAY points at it.

#include <sys/types.h>
#include <string>

namespace dalvony_test {

class VirtualDisplay {
public:
    // Started on first use, stopped when the process ends.
    static VirtualDisplay& Shared();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ok() const { return problem_.empty(); }
    // Why there is no display (Xvfb missing, or it would not start).
    const std::string& Problem() const { return problem_; }
    const std::string& Name() const { return name_; }

private:
    VirtualDisplay();
    bool TryStart(int number);

    pid_t pid_ = -1;
    std::string name_;
    std::string problem_;
};

}  // namespace dalvony_test
