#pragma once

// The sale and the cancellation the receipt suites print: the hand-made CF-e files of the SAT suites, read
// as the component reads them, and small changes made by each case.

#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat_extrato.h"
#include "test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace extrato_teste {

inline QByteArray arquivo(const QString& nome) {
    QFile f(talvex::test::fixturePath(QStringLiteral("sat/") + nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(nome);
    return f.readAll();
}

// Homologation sale of São Paulo: four items (one fuel), item and subtotal adjustments, card and cash with
// change, delivery address, notes of both kinds and the tax estimate.
inline void venda(talvex::sat::TCFe& c) {
    c.SetXMLString(arquivo(QStringLiteral("cfe_0008.xml")));
}

inline void cancelamento(talvex::sat::TCFeCanc& c) {
    c.SetXMLString(arquivo(QStringLiteral("canc_0007.xml")));
}

// The QR content of each document, from its own fields.
inline QString qrVenda(const TRUVeSATExtratoClass& e, const talvex::sat::TCFe& c) {
    return e.CalcularConteudoQRCode(c.infCFe.ID, c.ide.Emissao(), c.Total.vCFe, c.Dest.CNPJCPF,
                                    c.ide.assinaturaQRCODE);
}

inline QString qrCancelamento(const TRUVeSATExtratoClass& e, const talvex::sat::TCFeCanc& c) {
    return e.CalcularConteudoQRCode(c.infCFe.ID, QDateTime(c.ide.dEmi(), c.ide.hEmi()), c.Total.vCFe,
                                    c.Dest.CNPJCPF, c.ide.assinaturaQRCODE);
}

} // namespace extrato_teste
