/*
 * Defines tickora::AttributedString as text plus a run vector, a second layout.
 */
#pragma once
#include <QString>
#include <vector>
namespace tickora {
class AttributedString {
  public:
    struct Run { int location = 0; int length = 0; };
  private:
    QString text_;
    std::vector<Run> runs_;
};
}  // namespace tickora
