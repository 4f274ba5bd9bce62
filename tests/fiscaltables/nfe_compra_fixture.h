/*
 * Builds one purchase with its database rows, and the screen and logic that work on it, afresh
 * before each test. SetUp empties the tables through s_db, inserts the rows, opens the data module
 * on the same database, configures the component and only then creates the screen and the logic
 * that borrow all of these. The logic reaches the purchase through the CompraDeTeste it is given,
 * which fills the document and moves stock. A suite has to call AbrirBanco before its first test,
 * because SetUp dereferences s_db, and FecharBanco after its last.
 */
#pragma once

// The purchase NF-e against the loopback authority and the test cluster: a purchase of May 2024 with three
// items (two controlling stock) and two instalments, each with a bank and a cash entry; the component signing
// with the test certificate; the purchase screen as the window sees it.

#include "data/tdm.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "fiscal/nfe/nfe_ws_autorizacao.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal_fixture.h"
#include "fiscaltables/nfe_compra.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/net/ssl.h"
#include "registers/dao_produto.h"

#include "nfe_simulador_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nfe_compra_teste {

using talvex::fiscal::CompraNFe;
using talvex::fiscal::NFeCompra;
using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

inline const char* const kCNPJDoCertificado = "06929383000163";

class DANFEPDF : public TRUVeDFeDANFeReport {
public:
    QStringList pdfs;
    bool falhar = false;
    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFEFPDF"); }
    void ImprimirDANFEPDF(TNFe* NFE) override {
        // Throws before anything is recorded, so a failed printout leaves no entry in pdfs.
        if (falhar)
            throw ERUVeException(QStringLiteral("Impressora indisponível"));
        pdfs << (NFE ? NFE->infNFe.ID : QStringLiteral("lista"));
    }
};

// The purchase screen as the window sees it: the purchase rows of the cluster, the product data access of
// the data module, and a fill that turns the purchase's invoice number into a valid document.
class CompraDeTeste : public CompraNFe {
public:
    // The product access is built on raw pointers into the data module, so this object has to be
    // destroyed before the module.
    CompraDeTeste(const talvex::registers::ConsultasProduto& produtos, int cod)
        : m_produto(produtos), codigo(cod) {}
    int CodCompra() const override { return codigo; }
    // Also moves codigo, so CodCompra answers with the new purchase from then on.
    void VinculaCodCompra(int cod) override {
        vinculadas << cod;
        codigo = cod;
    }
    void PreencherNFeCompra(TRUVeNFe&, NotaFiscal& nota) override {
        ++preenchimentos;
        // The hook runs before nf is read, so a test can change the number here and still see it
        // in this document.
        if (aoPreencher)
            aoPreencher();
        TNFe& d = nota.NFe();
        nfe_teste::preencher(d, 4.00, 55);
        nfe_teste::itemTotaisEPagamento(d);
        // These values are set after the general fill so that it cannot overwrite them. The
        // default nf of 501 gives nNF 501 and cNF 10000501.
        d.Emit.CNPJCPF = QString::fromLatin1(kCNPJDoCertificado);
        d.Ide.nNF = nf;
        d.Ide.cNF = 10000000 + nf;
        d.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    }
    bool ControlarEstoque(int codProd) override { return m_produto.ControlarEstoque(codProd); }
    // The direction travels in soma and the quantity stays positive: 2 units of product 1 take its
    // stock from 10 to 12, and the same 2 with soma false bring it back.
    void AtualizarEstoque(int codProd, double qtde, bool soma) override {
        m_produto.AtualizarEstoque(codProd, qtde, 0, soma ? TTipoOperacao::opSoma : TTipoOperacao::opSubtrai,
                                   TOrigemOperacao::orEntradaOuSaida, false, 0);
    }

    TModeloDAOProduto m_produto;
    int codigo;
    int nf = 501;
    QList<int> vinculadas;
    std::function<void()> aoPreencher;
    int preenchimentos = 0;
};

class NFeCompraFixture : public nfe_simulador::ComponenteNoSimulador {
protected:
    // Each suite works in a database of its own.
    static void AbrirBanco(const char* nome) {
        s_db = std::make_unique<TestDatabase>(QString::fromLatin1(nome));
    }
    static void FecharBanco() { s_db.reset(); }

    void SetUp() override {
        // The database outlives a single test, so rows left behind would collide with the fixed
        // codes below. Rows that refer to a purchase go before COMPRAS, and the products go last.
        for (const char* t : {"LOG", "ITEMCC", "DESPCAIXA", "VCTOCOMPRA", "ITEMCOMPRA", "COMPRAS", "CADPROD"})
            s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QString::fromLatin1(t)));
        // Products 1 and 3 control stock, 2 does not.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "CONTROLA_ESTOQUE", "ESTOQUE") VALUES )"
                           R"((1, true, 10), (2, false, 10), (3, true, 0))"));
        // Code 7 and number 501 match the code given to the screen below and its default nf.
        compra(7, 501);
        fx = std::make_unique<FiscalDm>(*s_db);
        nfe_simulador::ComponenteNoSimulador::SetUp();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        // The window's folder settings: month folders by emission date with the literal "NFe".
        c.Arquivos().SetSepararPorMes(true);
        c.Arquivos().AdicionarLiteral = true;
        c.Arquivos().EmissaoPathNFe = true;
        c.WebServices().SetTentativas(2);
        c.WebServices().AguardarConsultaRet = 0;
        // The wait does nothing, so a second attempt at fetching the answer costs no real time.
        nfe.WebServices().Retorno().Aguardar = [](unsigned) {};
        nfe.SetDANFE(&danfe);
        tela = std::make_unique<CompraDeTeste>(
            talvex::registers::ConsultasProduto{fx->d->ZConnectionDB.get(), fx->d->ZQUpdate.get(),
                                                fx->d->ZQProduto.get(), fx->d->ZQuery.get(),
                                                fx->d->ZQEstoque.get(), fx->d->ZQEstoqueLocalidadeDAO.get()},
            7);
        logica = std::make_unique<NFeCompra>(*fx->d->ZConnectionDB, nfe, *tela, QStringLiteral("ANA"));
        // With this on, authorising the purchase adds its items to the stock.
        logica->EstoqueNaAutorizacao = true;
    }
    void TearDown() override {
        // The logic refers to the screen and to the module's connection, and the screen holds
        // pointers into the module, so they are released in that order. The component outlives
        // them and must drop its pointer to danfe.
        logica.reset();
        tela.reset();
        nfe.SetDANFE(nullptr);
        fx.reset();
    }

    // A purchase of May 2024 with three items and two instalments, each with a bank and a cash entry.
    static void compra(int cod, int nf) {
        s_db->exec(QStringLiteral(R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "NF", "DATANF", "CODFORN") )"
                                  R"(VALUES (%1, '%2', '2024-05-10 14:30', 1))")
                       .arg(cod)
                       .arg(nf));
        // Item codes start at ten times the purchase code: purchase 7 gets 70 to 72 and purchase 8
        // gets 80 to 82, so several purchases can coexist.
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "ITEMCOMPRA" ("CODITEMCOMPRA", "CODCOMPRA", "CODPROD", "ITEMCOM_QTDE") )"
                R"(VALUES (%1, %2, 1, 2), (%1 + 1, %2, 2, 5), (%1 + 2, %2, 3, 1.5))")
                .arg(cod * 10)
                .arg(cod));
        // Leaves two rows for the purchase in each of the three tables. The bank entry carries its
        // sign in the amount, while the cash entry is positive and marked 'D'.
        for (int p : {1, 2}) {
            s_db->exec(QStringLiteral(R"(INSERT INTO "VCTOCOMPRA" ("CODCOMPRA", "PARCELA", "VALOR") )"
                                      R"(VALUES (%1, %2, 50))")
                           .arg(cod)
                           .arg(p));
            s_db->exec(QStringLiteral(
                           R"(INSERT INTO "ITEMCC" ("CODCC", "CODCOMPRA", "PARCELA", "VALOR", "DESCRICAO") )"
                           R"(VALUES (1, %1, %2, -50, 'PAGTO'))")
                           .arg(cod)
                           .arg(p));
            s_db->exec(QStringLiteral(
                           R"(INSERT INTO "DESPCAIXA" ("CODCOMPRA", "PARCELA", "VALOR", "DC", "DESCRICAO") )"
                           R"(VALUES (%1, %2, 50, 'D', 'PAGTO'))")
                           .arg(cod)
                           .arg(p));
        }
    }
    QString coluna(int cod, const char* nome) const {
        // The cast to text and the trim let columns of different types be compared as plain
        // strings. A null column reads as an empty string.
        return fx
            ->escalar(QStringLiteral(R"(SELECT "%1"::text FROM "COMPRAS" WHERE "CODCOMPRA" = %2)")
                          .arg(QString::fromLatin1(nome))
                          .arg(cod))
            .toString()
            .trimmed();
    }
    double estoque(int prod) const {
        return fx
            ->escalar(QStringLiteral(R"(SELECT "ESTOQUE" FROM "CADPROD" WHERE "CODPROD" = %1)").arg(prod))
            .toDouble();
    }
    int linhas(const QString& sql) const { return fx->escalar(sql).toInt(); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    DANFEPDF danfe;
    std::unique_ptr<CompraDeTeste> tela;
    std::unique_ptr<NFeCompra> logica;
};

} // namespace nfe_compra_teste
