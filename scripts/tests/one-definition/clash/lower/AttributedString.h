// Two libraries, one class name, two layouts: the case the check exists for.
#pragma once
#include <QString>
namespace tickora {
class AttributedString {
  public:
    const QString& richText() const { return richText_; }
  private:
    QString richText_;
};
}  // namespace tickora
