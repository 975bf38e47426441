#pragma once

#include "platform/database.h"

// The data-access object of each program: the connection Cnn1 and the current result rsCmd1.
class DataEnvironment1 {
  public:
    DataEnvironment1(const InstallSettings& installation, const QString& installFolder)
        : Cnn1(installation, installFolder) {}

    Connection Cnn1;
    Recordset rsCmd1;

    // Runs a query on Cnn1 and binds its result to rsCmd1, replacing the previous one.
    // On a failure rsCmd1 keeps the previous result.
    void runQuery(const QString& sql, const QVariantList& parameters = {}) {
        rsCmd1 = Cnn1.query(sql, parameters);
    }
    // Runs a statement without rows; rsCmd1 stays as it was.
    void runStatement(const QString& sql, const QVariantList& parameters = {}) {
        Cnn1.execute(sql, parameters);
    }
};
