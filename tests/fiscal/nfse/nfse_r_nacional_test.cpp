// The national DPS reader: what the writer wrote reads back into an equal note, the kind comes from the root
// element whatever its prefix, and a second reading replaces the lists of the note instead of adding to
// them.

#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "nfse_xml_test_util.h"
#include "platform/base/eruve_exception.h"

#include "qstring_print.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace leitor_nacional_teste {

class ProvedorNacional : public teste::ProvedorRoteirizado {
public:
    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao) override {
        return QStringLiteral("0");
    }
    QString tpDedRedToStr(TtpDedRed) override { return QStringLiteral("1"); }
};

struct Leitura {
    Leitura() {
        p.geral.Identificador = QStringLiteral("Id");
        p.msgDados.LoteRps.xmlns = QString::fromLatin1(teste::kNamespaceNFSe);
    }
    ProvedorNacional p;
    TNFSe nota;
    bool ler(const QByteArray& xml) {
        TNFSeR_PadraoNacional r(p);
        r.NFSe = &nota;
        r.Arquivo = xml;
        return r.LerXml();
    }
};

void preencher(TNFSe& n) {
    n.IdentificacaoRps.Numero = QStringLiteral("23");
    n.IdentificacaoRps.Serie = QStringLiteral("1");
    n.DataEmissaoRps = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30));
    n.Competencia = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    n.verAplic = QStringLiteral("Talvex 1.0");
    n.tpEmit = TtpEmit::teTomador;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    n.Prestador.RazaoSocial = QStringLiteral("Prestadora Ltda");
    n.Prestador.Endereco.Endereco = QStringLiteral("Rua B");
    n.Prestador.Endereco.Numero = QStringLiteral("1");
    n.Prestador.Endereco.Bairro = QStringLiteral("Centro");
    n.Prestador.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    n.Prestador.Endereco.CEP = QStringLiteral("01001000");
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
    n.Tomador.RazaoSocial = QStringLiteral("Ana & Cia");
    n.Tomador.Endereco.Endereco = QStringLiteral("Rua A");
    n.Tomador.Endereco.Numero = QStringLiteral("10");
    n.Tomador.Endereco.Bairro = QStringLiteral("Centro");
    n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    n.Tomador.Endereco.CEP = QStringLiteral("01001000");
    n.Servico.CodigoMunicipio = QStringLiteral("3550308");
    n.Servico.ItemListaServico = QStringLiteral("010101");
    n.Servico.Discriminacao = QStringLiteral("Reparo NFSe de motor");
    n.Servico.Valores.ValorServicos = 902.5;
    n.Servico.Valores.tribMun.pAliq = 2;
    n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trRetidoPeloTomador;
    for (int i = 0; i < 2; ++i) {
        TDocDeducaoCollectionItem* d = n.Servico.Valores.DocDeducao.New();
        d->nDocFisc = QStringLiteral("NF %1").arg(i + 1);
        d->dtEmiDoc = QDateTime(QDate(2026, 2, 1), QTime(0, 0));
        d->vDedutivelRedutivel = 10;
        d->vDeducaoReducao = 5;
    }
}

QByteArray dps(TVersaoNFSe v) {
    ProvedorNacional p;
    p.geral.Identificador = QStringLiteral("Id");
    p.msgDados.LoteRps.xmlns = QString::fromLatin1(teste::kNamespaceNFSe);
    TNFSe n;
    preencher(n);
    TNFSeW_PadraoNacional w(p);
    w.NFSe = &n;
    w.VersaoNFSe = v;
    w.CodMunEmit = 3550308;
    w.GerarXml();
    return w.Document().Xml();
}

TEST(LeitorNacional, WhatTheWriterWroteReadsBack) {
    for (TVersaoNFSe v : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        Leitura l;
        ASSERT_TRUE(l.ler(dps(v)));
        const TNFSe& n = l.nota;
        EXPECT_EQ(n.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(n.InfID.ID, QStringLiteral("DPS355030821234567800019500001000000000000023"));
        EXPECT_EQ(n.DataEmissaoRps, QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30)));
        EXPECT_EQ(n.Competencia.date(), QDate(2026, 3, 1));
        EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("23"));
        EXPECT_EQ(n.tpEmit, TtpEmit::teTomador);
        EXPECT_EQ(n.OptanteSN, TOptanteSN::osnOptanteMEEPP);
        EXPECT_EQ(n.Prestador.RazaoSocial, QStringLiteral("Prestadora Ltda"));
        EXPECT_EQ(n.Prestador.Endereco.CEP, QStringLiteral("01001000"));
        EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("12345678909"));
        EXPECT_EQ(n.Tomador.RazaoSocial, QStringLiteral("Ana & Cia"));
        EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, QStringLiteral("3550308"));
        // "NFSe " in the description does not make the DPS an NFS-e.
        EXPECT_EQ(n.Servico.Discriminacao, QStringLiteral("Reparo NFSe de motor"));
        EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 902.5);
        EXPECT_EQ(n.Servico.Valores.tribMun.tpRetISSQN, TtpRetISSQN::trRetidoPeloTomador);
        EXPECT_DOUBLE_EQ(n.Servico.Valores.tribMun.pAliq, 2);
        ASSERT_EQ(n.Servico.Valores.DocDeducao.Count(), 2);
        EXPECT_EQ(n.Servico.Valores.DocDeducao[1]->nDocFisc, QStringLiteral("NF 2"));
        EXPECT_EQ(n.Servico.Valores.DocDeducao[1]->dtEmiDoc.date(), QDate(2026, 2, 1));
    }
}

TEST(LeitorNacional, KindFromTheRootWhateverThePrefix) {
    // Every element under the prefix "nfse:".
    QString texto = QString::fromUtf8(dps(TVersaoNFSe::ve101));
    texto.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z])")), QStringLiteral("<\\1nfse:\\2"));
    texto.replace(QStringLiteral("xmlns="), QStringLiteral("xmlns:nfse="));
    const QByteArray comPrefixo = texto.toUtf8();
    Leitura l;
    ASSERT_TRUE(l.ler(comPrefixo)) << comPrefixo.constData();
    EXPECT_EQ(l.nota.IdentificacaoRps.Numero, QStringLiteral("23"));

    const QByteArray nfse =
        "<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\">"
        "<infNFSe Id=\"NFS123\"><nNFSe>77</nNFSe><dhProc>2026-03-05T11:00:00-03:00</dhProc>"
        "<cStat>100</cStat>" +
        dps(TVersaoNFSe::ve101) + "</infNFSe></NFSe>";
    Leitura n;
    ASSERT_TRUE(n.ler(nfse));
    EXPECT_EQ(n.nota.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(n.nota.Numero, QStringLiteral("77"));
    EXPECT_EQ(n.nota.infNFSe.dhProc, QDateTime(QDate(2026, 3, 5), QTime(11, 0)));
    EXPECT_EQ(n.nota.IdentificacaoRps.Numero, QStringLiteral("23"));

    Leitura outro;
    EXPECT_THROW(outro.ler("<Rps><x/></Rps>"), ERUVeException);
}

TEST(LeitorNacional, SecondReadingReplacesTheLists) {
    Leitura l;
    const QByteArray xml = dps(TVersaoNFSe::ve101);
    ASSERT_TRUE(l.ler(xml));
    ASSERT_TRUE(l.ler(xml));
    EXPECT_EQ(l.nota.Servico.Valores.DocDeducao.Count(), 2);
}

} // namespace leitor_nacional_teste
