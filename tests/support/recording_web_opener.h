#pragma once

#include "platform/web_opener.h"

#include <QStringList>

// Records every address instead of starting a program.
class RecordingWebOpener : public WebOpener {
  public:
    void open(const QString& address) override { addresses.append(address); }
    QStringList addresses;
};
