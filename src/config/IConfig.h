// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// What every table offers the import: the header row and the data rows, each a list of cell
// texts indexed from 0. Returns false when a row fails; see BaseConfig::lastError.
class IConfig {
public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;

    virtual ~IConfig() = default;
    virtual bool ReSetData(const Row& headContents, const Rows& data) = 0;
};
