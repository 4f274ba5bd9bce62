// A fixed-width record bound to the note: each member written by its type (text, amount rounded half away
// from zero, count, date), a condition and a hook by name, read back from a line; a name nobody gives and a
// text the provider refuses stop the record, naming the file's line.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issbarueri.h"
#include "fiscal/nfse/registro_proprio.h"
#include "platform/base/registro_posicional.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::base::CnabKind;
using talvex::base::CnabRecordLayout;
namespace pv = talvex::nfse::providers;

namespace {

const CnabRecordLayout& linhaTeste() {
    static const CnabRecordLayout l("T (teste)", 40,
                                    {{"tipo", 1, 1, CnabKind::Constant, 0, "T"},
                                     {"nome", 2, 10, CnabKind::Alpha},
                                     {"valor", 12, 8, CnabKind::Amount, 2},
                                     {"pais", 20, 4, CnabKind::Count},
                                     {"data", 24, 8, CnabKind::DateYmd8},
                                     {"motivo", 32, 5, CnabKind::Alpha},
                                     {"codigo", 37, 4, CnabKind::Alpha}});
    return l;
}

const registro::Campo kCampos[] = {
    {"nome", +[](TNFSe& x, void*) { return leiaute::ref(x.Tomador.RazaoSocial); }, nullptr, nullptr, nullptr,
     2},
    {"valor", +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.Valores.ValorServicos); }, nullptr,
     nullptr, nullptr, 3},
    {"pais", +[](TNFSe& x, void*) { return leiaute::ref(x.Servico.CodigoPais); }, nullptr, nullptr, nullptr,
     4},
    {"data", +[](TNFSe& x, void*) { return leiaute::ref(x.DataEmissao); }, nullptr, nullptr, nullptr, 5},
    {"motivo", +[](TNFSe& x, void*) { return leiaute::ref(x.MotivoCancelamento); }, nullptr, nullptr,
     "cancelado", 6},
    {"codigo", nullptr, "codigo", nullptr, nullptr, 7},
};
const registro::Registro kTeste{"teste", "teste.registros", &linhaTeste, kCampos, 6};

// A date in a text field, through the shared conversion.
const CnabRecordLayout& linhaData() {
    static const CnabRecordLayout l(
        "D (data)", 9, {{"tipo", 1, 1, CnabKind::Constant, 0, "D"}, {"data", 2, 8, CnabKind::Alpha}});
    return l;
}
const registro::Campo kCamposData[] = {
    {"data", +[](TNFSe& x, void*) { return leiaute::ref(x.DataEmissao); }, nullptr, "aaaammdd", nullptr, 2}};
const registro::Registro kData{"data", "data.registros", &linhaData, kCamposData, 1};

registro::Ganchos ganchos() {
    registro::Ganchos g;
    g.condicao("cancelado",
               [](const registro::Contexto& c) {
                   return c.nota.StatusRps == RUVeNFSeXConversao::TStatusRPS::srCancelado;
               })
        .valor(
            "codigo",
            [](const registro::Contexto& c, talvex::base::CnabRecordWriter& w, const char* id) {
                registro::texto(c, w, id, c.nota.CodigoVerificacao);
            },
            [](const registro::Contexto& c, const talvex::base::CnabRecordReader& r, const char* id) {
                c.nota.CodigoVerificacao = r.trimmed(id);
            });
    return g;
}

} // namespace

class RegistrosProprios : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        provedor = montar<pv::TRUVeNFSeProviderISSBarueri>(QStringLiteral("TRUVeNFSeProviderISSBarueri"),
                                                           QStringLiteral("nfse"));
    }
    QString escrito(TNFSe& n, const registro::Ganchos& g) {
        auto w = provedor->InstanciarGravadorXml(n);
        return registro::escrever(kTeste, *w, *provedor, n, g, QStringLiteral("RPS 1"));
    }
    TNFSe lido(const QString& linha) {
        TNFSe n;
        auto r = provedor->InstanciarLeitorXml(n);
        registro::ler(kTeste, *r, *provedor, linha, 1, n, ganchos());
        return n;
    }
    std::shared_ptr<pv::TRUVeNFSeProviderISSBarueri> provedor;
};

TEST_F(RegistrosProprios, MembersWrittenByTheirTypeAndReadBack) {
    TNFSe n;
    n.Tomador.RazaoSocial = QStringLiteral("Ana");
    // Half a cent: away from zero, not to the even cent.
    n.Servico.Valores.ValorServicos = *DecimalExato::deTexto(u"10.125");
    n.Servico.CodigoPais = 76;
    n.DataEmissao = QDateTime(QDate(2026, 3, 5), QTime(14, 30));
    n.MotivoCancelamento = QStringLiteral("Erro");
    n.CodigoVerificacao = QStringLiteral("AB12");
    const QString linha = escrito(n, ganchos());
    EXPECT_EQ(linha, QStringLiteral("TAna       00001013007620260305     AB12"));

    // A longer line is read up to the record's length; a field the condition left blank reads empty.
    const TNFSe l = lido(linha + QStringLiteral("resto"));
    EXPECT_EQ(l.Tomador.RazaoSocial, QStringLiteral("Ana"));
    EXPECT_EQ(l.Servico.Valores.ValorServicos.texto(2), QStringLiteral("10.13"));
    EXPECT_EQ(l.Servico.CodigoPais, 76);
    EXPECT_EQ(l.DataEmissao, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_TRUE(l.MotivoCancelamento.isEmpty());
    EXPECT_EQ(l.CodigoVerificacao, QStringLiteral("AB12"));

    // No date written, none read.
    TNFSe semData;
    EXPECT_FALSE(lido(escrito(semData, ganchos())).DataEmissao.isValid());
}

TEST_F(RegistrosProprios, ANameNobodyGivesOrARefusedTextStopsTheRecord) {
    const registro::Ganchos vazios;
    EXPECT_EQ(registro::nomesSemDono(kTeste, vazios),
              QStringList({QStringLiteral("teste.registros:6: cancelado"),
                           QStringLiteral("teste.registros:7: codigo")}));
    EXPECT_TRUE(registro::nomesSemDono(kTeste, ganchos()).isEmpty());
    TNFSe n;
    try {
        escrito(n, vazios);
        ADD_FAILURE() << "escrito sem os ganchos";
    } catch (const ERUVeNFSeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("teste.registros:6"))) << e.Message().toStdString();
    }

    registro::Ganchos g = ganchos();
    g.conferencia([](const registro::Contexto& c, const char* reg, const char* id, const QString& v) {
        if (v.contains(QChar(0x20AC)))
            throw ERUVeNFSeException(
                QStringLiteral("%1 %2 %3: %4").arg(c.chave, QLatin1String(reg), QLatin1String(id), v));
    });
    n.Tomador.RazaoSocial = QStringLiteral("Loja \u20AC");
    try {
        escrito(n, g);
        ADD_FAILURE() << "texto recusado escrito";
    } catch (const ERUVeNFSeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("RPS 1 T (teste) nome: Loja \u20AC"));
    }
}

TEST_F(RegistrosProprios, ADateAsTextWrittenAndReadStrictly) {
    TNFSe n;
    auto w = provedor->InstanciarGravadorXml(n);
    const registro::Ganchos g;
    EXPECT_EQ(registro::escrever(kData, *w, *provedor, n, g), QStringLiteral("D        "));
    n.DataEmissao = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    EXPECT_EQ(registro::escrever(kData, *w, *provedor, n, g), QStringLiteral("D20260305"));

    auto r = provedor->InstanciarLeitorXml(n);
    registro::ler(kData, *r, *provedor, QStringLiteral("D        "), 3, n, g);
    EXPECT_FALSE(n.DataEmissao.isValid());
    EXPECT_THROW(registro::ler(kData, *r, *provedor, QStringLiteral("D2026x305"), 3, n, g),
                 talvex::base::ECampoPosicionalInvalido);
}
