#pragma once

// A receipt printer of the device pack writing to a file, with the logo and printer models of the ini file
// beside it, as the program's configuration leaves them. Header only: for tests that link the components.

#include "components/ruve_pos_printer.h"
#include "platform/base/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

struct PosFilePrinter {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("printer.bin"));
    TRUVePosPrinter p;
    TMemIniFile ini{QString()};

    explicit PosFilePrinter(TRUVePosPrinterModelo configured, int logoModel = 4, int printerModel = 1) {
        p.SetModelo(configured);
        p.Device.PastaArquivos = dir.path();
        p.SetPorta(QStringLiteral("FILE:") + path);
        p.ConfigLogo.KeyCode1 = 48;
        p.ConfigLogo.KeyCode2 = 49;
        ini.WriteInteger(QStringLiteral("Logo"), QStringLiteral("Modelo"), logoModel);
        ini.WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), printerModel);
    }
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
