#pragma once

// The component host over a small ini file of its own, for the tests of one transport document family: the
// company's keys written under its CNPJ, the host made on first use, and the family configured for the
// company of the module.
#include "data/tdm.h"
#include "host/component_host.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/query.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace familia_transporte_teste {

inline const QString kCnpjTransporte = QStringLiteral("11222333000181");

template <class Familia> class FamiliaTransporteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetInstallationKeyFile(dir.filePath("chave/talvex.key"));
        ini = dir.filePath("talvex.ini");
        escrever("SECAO", QStringLiteral("SERVIDOR_HORA"), QString());
    }
    void TearDown() override {
        h.reset();
        d.reset();
    }
    void escrever(const char* secao, const QString& chave, const QString& valor) {
        TIniFile f(ini);
        f.WriteString(QString::fromLatin1(secao), chave, valor);
    }
    // A key of the company: its root followed by the company's CNPJ.
    void empresa(const char* secao, const char* raiz, const QString& valor) {
        escrever(secao, QString::fromLatin1(raiz) + kCnpjTransporte, valor);
    }
    talvex::host::ComponentHost& host() {
        if (!d) {
            d = std::make_unique<Tdm>(ini);
            h = std::make_unique<talvex::host::ComponentHost>();
        }
        return *h;
    }
    Familia& familia() { return host().template Familia<Familia>(); }
    // The family configured for the module (its stage name) of the company.
    void configurar(const QString& modulo) {
        host();
        talvex::host::ContextoEmpresa c = talvex::host::ContextoDe(*d->Ini, *d->ZQEmpresa);
        c.Empresa = {kCnpjTransporte, QStringLiteral("TRANSPORTES EXEMPLO LTDA"), QString()};
        host().Configurar(modulo, c);
    }

    QTemporaryDir dir;
    QString ini;
    std::unique_ptr<Tdm> d;
    std::unique_ptr<talvex::host::ComponentHost> h;
};

} // namespace familia_transporte_teste
