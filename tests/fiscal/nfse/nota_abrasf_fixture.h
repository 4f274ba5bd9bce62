#pragma once

// What the ABRASF layout tests share: a provider of no city (no client, every version) to hold the
// writers' and readers' settings, and a complete note of a Brazilian issuer and taker.

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_webservice.h"

#include <exception>
#include <gtest/gtest.h>

namespace talvex::nfse::teste {

class ProvedorSemCliente : public TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe&) override {}
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe) override { return true; }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo) override {
        return nullptr;
    }
};

inline void preencherNotaAbrasf(TNFSe& n) {
    using namespace RUVeNFSeXConversao;
    n.IdentificacaoRps.Numero = QStringLiteral("15");
    n.IdentificacaoRps.Serie = QStringLiteral("A");
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    n.Competencia = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    TValores& v = n.Servico.Valores;
    v.ValorServicos = 100;
    v.ValorIss = 5;
    v.Aliquota = 0.05;
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtNenhum;
    n.Servico.ItemListaServico = QStringLiteral("1401");
    n.Servico.Discriminacao = QStringLiteral("Conserto;de motor");
    n.Servico.CodigoMunicipio = QStringLiteral("3550308");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12.345.678/0001-95");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("123");
    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09");
    t.RazaoSocial = QStringLiteral("Ana & Cia");
    t.Endereco.Endereco = QStringLiteral("Rua A");
    t.Endereco.Numero = QStringLiteral("10");
    t.Endereco.Bairro = QStringLiteral("Centro");
    t.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    t.Endereco.UF = QStringLiteral("SP");
    t.Endereco.CEP = QStringLiteral("01001-000");
    t.Contato.Email = QStringLiteral("ana@exemplo.com.br");
}

// A document the reader must refuse: the message names the element and the text, and the note read into is
// left as it was.
template <class Leitor>
void conferirRecusa(IRUVeNFSeXProvider& prov, const QString& xml, const char* elemento,
                    const QString& texto) {
    TNFSe n;
    n.Numero = QStringLiteral("antes");
    Leitor r(prov);
    r.NFSe = &n;
    r.Arquivo = xml.toUtf8();
    try {
        r.LerXml();
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.contains(QLatin1String(elemento)) && m.contains(texto)) << e.what();
    }
    EXPECT_EQ(n.Numero, QStringLiteral("antes"));
}

// A note the city issued whose code the table does not know is read all the same: its number kept, and one
// alert naming the element and the text.
template <class Leitor>
void conferirAlerta(IRUVeNFSeXProvider& prov, const QString& xml, const char* elemento, const QString& texto,
                    const QString& numero) {
    TNFSe n;
    Leitor r(prov);
    r.NFSe = &n;
    r.Arquivo = xml.toUtf8();
    EXPECT_NO_THROW(r.LerXml());
    EXPECT_EQ(n.Numero, numero);
    ASSERT_EQ(r.Alertas().size(), 1) << r.Alertas().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.Alertas()[0].contains(QLatin1String(elemento)) && r.Alertas()[0].contains(texto))
        << r.Alertas()[0].toStdString();
}

} // namespace talvex::nfse::teste
