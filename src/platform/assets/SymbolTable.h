// The table from system-symbol names to our SVG icons, read once from
// resources/icons/symbols.json: {"fallback": "<file>", "symbols": {"<name>": "<file>"}}.
#pragma once

#include <QHash>
#include <QString>
#include <string>

namespace tickora::assets {

class SymbolTable {
  public:
    static const SymbolTable& shared();

    // Reads a table file; file names must stay inside the table's folder.
    explicit SymbolTable(const QString& jsonPath);

    bool contains(const std::string& name) const;
    QString pathFor(const std::string& name) const;  // the fallback's path for unknown names
    QString fallbackPath() const { return fallback_; }
    int size() const { return static_cast<int>(files_.size()); }

  private:
    QHash<QString, QString> files_;  // name -> absolute path
    QString fallback_;
};

}  // namespace tickora::assets
