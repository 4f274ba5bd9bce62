// Infisc's own API in its simulated city: the national DPS with its municipal tax group, and the DANFSE
// under "/nfse/pdf/" + key.

#include "provedor_municipal_fixture.h"

#include "fiscal/dfe/distdfe.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_infisc.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using talvex::nfse::providers::TRUVeNFSeProviderInfiscAPIPropria;
using namespace RUVeNFSeXConversao;

namespace {

// Key used both to program the simulated city's path and to ask for the PDF, and cut short below
// to build a malformed one.
const QString kChaveInfisc = QStringLiteral("35503082123456780001950000000000000000000000000017");

// Fixture that mounts the provider of Infisc's own API with the national 1.01 schemas and lets
// each test program the city's reply for a path.
class InfiscApi : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<TRUVeNFSeProviderInfiscAPIPropria>(QStringLiteral("TRUVeNFSeProviderInfiscAPIPropria"),
                                                  QStringLiteral("nfse/nacional/v1.01"));
    }
    void responder(const QString& caminho, const std::string& corpo, const char* tipo, int status = 200) {
        NFSeResposta r;
        r.status = status;
        r.contentType = tipo;
        r.body = corpo;
        // Earlier answers for the path are dropped first: the tax group test programs "/nfse"
        // again in each case, and a leftover reply could otherwise be served in its place.
        sim->esquecerRespostas(kBase + caminho);
        sim->responder(kBase + caminho, r);
    }
};

} // namespace

// tpImunidade only for an immune note; the rate written when the ISS is not withheld and the issuer is an
// optant (even zero), left out at zero otherwise; each DPS as sent held to its package.
TEST_F(InfiscApi, MunicipalTaxGroupOfTheDps) {
    // The first five fields are put into the note; imunidade and pAliq are what the DPS sent must
    // show.
    struct Caso {
        const char* nome;
        TtribISSQN trib;
        TtpRetISSQN ret;
        TOptanteSN optante;
        double aliquota;
        bool imunidade;
        const char* pAliq; // nullptr: absent
    };
    // The two cases at rate 0 part on the issuer and the withholding: an optant without
    // withholding writes "0.00", a non-optant with the ISS withheld writes no rate at all.
    for (const Caso& k : std::vector<Caso>{
             {"taxed, immunity type set", TtribISSQN::tiOperacaoTributavel, TtpRetISSQN::trNaoRetido,
              TOptanteSN::osnOptanteMEEPP, 2, false, "2.00"},
             {"immune", TtribISSQN::tiImunidade, TtpRetISSQN::trNaoRetido, TOptanteSN::osnOptanteMEEPP, 2,
              true, "2.00"},
             {"optant, not withheld, rate 0", TtribISSQN::tiOperacaoTributavel, TtpRetISSQN::trNaoRetido,
              TOptanteSN::osnOptanteMEEPP, 0, false, "0.00"},
             {"non-optant, withheld, rate 0", TtribISSQN::tiOperacaoTributavel,
              TtpRetISSQN::trRetidoPeloTomador, TOptanteSN::osnNaoOptante, 0, false, nullptr},
         }) {
        SCOPED_TRACE(k.nome);
        // The city refuses every note, since the test only looks at what was sent. The E1 expected
        // below shows that the DPS got through to the city and was answered.
        responder(QStringLiteral("/nfse"), R"({"erros":[{"codigo":"E1","descricao":"Recusada"}]})",
                  "application/json", 400);
        // Emptying the list makes index 0 the note loaded in this case and keeps changes from the
        // previous one out.
        nfse->NotasFiscais().Clear();
        QFile f(talvex::test::fixturePath(QStringLiteral("nfse/nacional/dps_v1.01.xml")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(QString::fromUtf8(f.readAll())));
        TNFSe& n = nfse->NotasFiscais()[0]->NFSe();
        TtribMun& t = n.Servico.Valores.tribMun;
        t.tribISSQN = k.trib;
        // Set in all the cases, so when tpImunidade is absent from the DPS the cause is the kind
        // of taxation and not an empty field.
        t.tpImunidade = TtpImunidade::timImunidade;
        t.tpRetISSQN = k.ret;
        t.pAliq = k.aliquota;
        n.OptanteSN = k.optante;
        const size_t antes = sim->requisicoes().size();
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // An ASSERT, because ultima() would otherwise return the request of an earlier case and
        // the checks below would read the wrong DPS.
        ASSERT_EQ(sim->requisicoes().size(), antes + 1) << textos(r.Erros());
        EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("E1")}) << textos(r.Erros());
        // The DPS travels inside JSON as compressed bytes in Base64, so it is unpacked in reverse:
        // JSON field, Base64, decompression, then UTF-8 text.
        const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(ultima().body)).object();
        const QString dps = QString::fromUtf8(DFeDescompactar(
            QByteArray::fromBase64(j.value(QStringLiteral("dpsXmlGZipB64")).toString().toLatin1()), 1 << 22));
        const int i = int(dps.indexOf(QStringLiteral("<tribMun>")));
        ASSERT_GE(i, 0) << dps.toStdString();
        // The group is cut just before its closing tag, so the endsWith below also proves that
        // pAliq is its last element.
        const QString grupo = dps.mid(i, dps.indexOf(QStringLiteral("</tribMun>")) - i);
        EXPECT_EQ(grupo.contains(QStringLiteral("<tpImunidade>")), k.imunidade) << grupo.toStdString();
        // The pointer is tested, not the rate: "0.00" is a value to be found, and only nullptr
        // asks for absence.
        if (k.pAliq)
            EXPECT_TRUE(grupo.endsWith(QStringLiteral("<pAliq>") + QLatin1String(k.pAliq) +
                                       QStringLiteral("</pAliq>")))
                << grupo.toStdString();
        else
            EXPECT_FALSE(grupo.contains(QStringLiteral("pAliq"))) << grupo.toStdString();
    }
}

// The PDF under "/nfse/pdf/" + key kept as it came; no key is "X118" and a key with a "/" is refused, both
// before anything is sent.
TEST_F(InfiscApi, DanfseByKey) {
    // The space after \xff ends the hex escape, which would otherwise run on into the "b" of the
    // next word. The bytes are not valid UTF-8, as in a real PDF.
    const std::string pdf = "%PDF-1.4\n\x01\x02\xff binary\n%%EOF";
    responder(QStringLiteral("/nfse/pdf/") + kChaveInfisc, pdf, "application/pdf");
    nfse->ObterDANFSE(kChaveInfisc);
    TNFSeObterDANFSEResponse& r = nfse->WebService().ObterDANFSE();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    EXPECT_EQ(ultima().method, "GET");
    EXPECT_EQ(ultima().path, (kBase + QStringLiteral("/nfse/pdf/") + kChaveInfisc).toStdString());
    EXPECT_TRUE(r.Sucesso);

    // Counted after the successful download, so the two refused keys below must add nothing.
    const size_t antes = sim->requisicoes().size();
    nfse->ObterDANFSE(QString());
    EXPECT_EQ(codigos(nfse->WebService().ObterDANFSE().Erros()), QStringList{QStringLiteral("X118")});
    // 45 characters plus the five of "/../x" keep the 50 of a national key, so the length alone
    // does not give the bad key away.
    nfse->ObterDANFSE(kChaveInfisc.left(45) + QStringLiteral("/../x"));
    // Only the presence of an error is required here; its code is left open, unlike the X118 of
    // the empty key.
    EXPECT_FALSE(nfse->WebService().ObterDANFSE().Erros().Count() == 0);
    EXPECT_EQ(sim->requisicoes().size(), antes);
}
