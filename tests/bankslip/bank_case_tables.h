#pragma once
// Case tables the bank tests share: the slips of both due-factor cycles, a CNAB 400 return file built from
// its lines, and the bad returns that must leave a component as it was.
#include "bank_test_support.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "febraban_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace talvex::bankslip::testing {

struct FaceDoCiclo {
    QDate vencimento;
    double valor;
    int fator;
};

// Each face's barcode must decode to its bank, factor and value, and its typeable line must read back to it.
inline void expectBarcodeFaces(TRUVeBanco& banco, TRUVeTitulo* t, int numeroBanco,
                               std::initializer_list<FaceDoCiclo> faces,
                               const std::function<void(const QString&)>& campoLivre) {
    for (const FaceDoCiclo& c : faces) {
        SCOPED_TRACE(c.fator);
        SCOPED_TRACE(c.valor);
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        const QString barras = banco.MontarCodigoBarras(t);
        const DecodedBarcode d = decodeBarcode(barras);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.banco, numeroBanco);
        EXPECT_EQ(d.fator, c.fator);
        EXPECT_EQ(d.valorCentavos, qRound64(c.valor * 100));
        if (campoLivre)
            campoLivre(d.campoLivre);
        QString erro;
        EXPECT_EQ(barcodeFromLine(banco.MontarLinhaDigitavel(barras, t), &erro), barras)
            << erro.toStdString();
    }
}

// The four slips every bank prints the same way: the last day of the old due-factor cycle and the first of
// the new one, with the smallest value and an ordinary one.
inline void expectBarcodesAcrossFactorCycle(TRUVeBanco& banco, TRUVeTitulo* t, int numeroBanco,
                                            const std::function<void(const QString&)>& campoLivre = {}) {
    expectBarcodeFaces(banco, t, numeroBanco,
                       {{QDate(2025, 2, 21), 0.01, 9999},
                        {QDate(2025, 2, 21), 123.45, 9999},
                        {QDate(2025, 2, 22), 0.01, 1000},
                        {QDate(2025, 2, 22), 123.45, 1000}},
                       campoLivre);
}

// Two of them: the smallest value on the old cycle's last day, an ordinary one on the new cycle's first.
inline void expectBarcodesAtFactorRestart(TRUVeBanco& banco, TRUVeTitulo* t, int numeroBanco,
                                          const std::function<void(const QString&)>& campoLivre = {}) {
    expectBarcodeFaces(banco, t, numeroBanco,
                       {{QDate(2025, 2, 21), 0.01, 9999}, {QDate(2025, 2, 22), 123.45, 1000}}, campoLivre);
}

struct BarrasEsperadas {
    QDate vencimento;
    double valor;
    const char* barras;
};

// For each due date and amount, on the title `titulo` gives (a new one or the same): the barcode expected,
// one the test-side decoder accepts, whose typeable line reads back to it.
inline void expectBarcodes(TRUVeBanco& banco, const std::function<TRUVeTitulo*()>& titulo,
                           std::initializer_list<BarrasEsperadas> casos) {
    for (const BarrasEsperadas& c : casos) {
        SCOPED_TRACE(c.barras);
        TRUVeTitulo* t = titulo();
        t->SetVencimento(c.vencimento);
        t->SetValorDocumento(Currency(c.valor));
        const QString barras = banco.MontarCodigoBarras(t);
        EXPECT_EQ(barras, QString::fromLatin1(c.barras));
        const DecodedBarcode d = decodeBarcode(barras);
        EXPECT_TRUE(d.ok) << d.error.toStdString();
        QString erro;
        EXPECT_EQ(barcodeFromLine(banco.MontarLinhaDigitavel(barras, t), &erro), barras)
            << erro.toStdString();
    }
}

// The title's remittance under every layout, issuer, payer kind and characteristic: written, each record at
// its layout's width; `conferir`, when given, looks further at the records of each choice.
inline void expectEveryChoiceWritten(
    TRUVeBoleto& boleto, TRUVeTitulo* t,
    const std::function<void(TRUVeLayoutRemessa, const QStringList&, int carac)>& conferir = {}) {
    for (const auto layout : {TRUVeLayoutRemessa::c240, TRUVeLayoutRemessa::c400})
        for (const auto emissao : {TRUVeResponEmissao::tbCliEmite, TRUVeResponEmissao::tbBancoEmite,
                                   TRUVeResponEmissao::tbBancoReemite, TRUVeResponEmissao::tbBancoNaoReemite,
                                   TRUVeResponEmissao::tbBancoPreEmite})
            for (const auto pessoa :
                 {TRUVePessoa::pFisica, TRUVePessoa::pJuridica, TRUVePessoa::pOutras, TRUVePessoa::pNenhum})
                for (int carac = 0; carac <= int(TRUVeCaracTitulo::tcDiretaEspecial); ++carac) {
                    boleto.LayoutRemessa = layout;
                    boleto.Cedente()->ResponEmissao = emissao;
                    t->Sacado().Pessoa = pessoa;
                    t->CaracTitulo = TRUVeCaracTitulo(carac);
                    QString erro;
                    const QStringList r = remessaRecords(boleto, &erro);
                    ASSERT_FALSE(r.isEmpty()) << erro.toStdString();
                    for (const QString& l : r)
                        EXPECT_EQ(l.size(), layout == TRUVeLayoutRemessa::c240 ? 240 : 400);
                    if (conferir)
                        conferir(layout, r, carac);
                }
}

// A CNAB 400 return: the header, the details and a trailer, CR LF after each line.
inline QByteArray cnab400ReturnFile(const QString& header, const QStringList& detalhes) {
    QStringList linhas;
    linhas << header << detalhes << cnabLine(400, {{1, "9"}});
    return linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

struct RetornoRuim {
    const char* caso;
    QByteArray arquivo;
    const char* mensagem;
};

// Each file, read by a component set up afresh, is refused with a message holding the case's text, and
// nothing of it reaches the component.
inline void expectReturnsRefused(const std::function<void(TRUVeBoleto&)>& configurar,
                                 std::initializer_list<RetornoRuim> casos) {
    for (const RetornoRuim& c : casos) {
        SCOPED_TRACE(c.caso);
        TRUVeBoleto b;
        configurar(b);
        const QString erro = readReturnBytes(b, c.arquivo);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(b.ListadeBoletos().Count(), 0);
        EXPECT_EQ(b.NumeroArquivo, 0);
        EXPECT_FALSE(b.DataArquivo.isValid());
    }
}

} // namespace talvex::bankslip::testing
