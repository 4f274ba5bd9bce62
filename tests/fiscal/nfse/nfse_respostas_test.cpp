// After Clear an operation response holds nothing of the former call: every field of the base and of each
// of the sixteen responses, filled, comes back as a new response has it after Clear.

#include "fiscal/nfse/nfse_respostas.h"

#include "qstring_print.h"

#include <functional>
#include <gtest/gtest.h>

namespace nfse_respostas_teste {

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

// A fixed date for the filled fields; its text differs from the empty one that an unset date
// gives.
const QDateTime kData(QDate(2026, 3, 4), QTime(5, 6, 7));

// Works in a pair with retratoBase: this fills the base fields, that one pictures them. A field
// added to the response has to go into both, since one that is filled but not pictured, or
// pictured but never filled, would pass without being tested.
void preencherBase(TNFSeWebserviceResponse& r) {
    // The loop runs over the addresses of the members, so the assignment below changes the
    // response itself and not copies of its strings.
    for (QString* s : {&r.Situacao,
                       &r.DescSituacao,
                       &r.NumeroLote,
                       &r.NumeroNota,
                       &r.SerieNota,
                       &r.idNota,
                       &r.idRps,
                       &r.Link,
                       &r.LinkVerificacao,
                       &r.Protocolo,
                       &r.NumeroRps,
                       &r.SerieRps,
                       &r.CodigoVerificacao,
                       &r.idEvento,
                       &r.NumNotaSubstituidora,
                       &r.PathNome,
                       &r.EnvelopeEnvio,
                       &r.EnvelopeRetorno,
                       &r.ArquivoEnvio,
                       &r.ArquivoRetorno,
                       &r.HtmlRetorno})
        *s = QStringLiteral("anterior");
    r.Sucesso = r.SucessoCanc = true;
    r.Data = r.DataCanc = kData;
    r.Status = 3;
    // Has to differ from teNenhum, the value Clear leaves, or a forgotten reset would not show.
    r.tpEvento = TtpEvento::teRejeicaoTomador;
    r.nSeqEvento = 2;
    // New() adds an entry and returns it. One entry in each list is enough, because the picture
    // compares the counts.
    r.Erros().New()->Codigo = QStringLiteral("E1");
    r.Alertas().New()->Codigo = QStringLiteral("A1");
    r.Resumos().New()->NumeroNota = QStringLiteral("1");
}

// Joins the base fields into one text, so that a single comparison covers them and a failure
// prints both sides. Enums and flags go in as numbers, an unset date as empty text and the lists
// by their count. The bar between the parts keeps a value from passing unseen into the
// neighbouring field.
QString retratoBase(TNFSeWebserviceResponse& r) {
    return QStringList{r.Situacao,
                       r.DescSituacao,
                       r.NumeroLote,
                       r.NumeroNota,
                       r.SerieNota,
                       r.idNota,
                       r.idRps,
                       r.Link,
                       r.LinkVerificacao,
                       r.Protocolo,
                       r.NumeroRps,
                       r.SerieRps,
                       r.CodigoVerificacao,
                       r.idEvento,
                       r.NumNotaSubstituidora,
                       r.PathNome,
                       r.EnvelopeEnvio,
                       r.EnvelopeRetorno,
                       r.ArquivoEnvio,
                       r.ArquivoRetorno,
                       r.XmlEnvio(),
                       r.XmlRetorno(),
                       r.HtmlRetorno,
                       QString::number(r.Sucesso),
                       QString::number(r.SucessoCanc),
                       r.Data.toString(),
                       r.DataCanc.toString(),
                       QString::number(r.Status),
                       QString::number(int(r.tpEvento)),
                       QString::number(r.nSeqEvento),
                       QString::number(r.Erros().Count()),
                       QString::number(r.Alertas().Count()),
                       QString::number(r.Resumos().Count())}
        .join(QLatin1Char('|'));
}

// One row for each response: how to fetch it, how to fill what it adds to the base, and how to
// picture those additions. The functions speak of the base type alone, which lets one loop handle
// all the rows. ConsultaSituacao and ConsultaLoteRps have empty functions and rest on the base
// check.
struct Caso {
    const char* nome;
    // The services object is an argument, so the same row can fetch both the used response and the
    // new one.
    std::function<TNFSeWebserviceResponse&(TWebServices&)> resposta;
    std::function<void(TNFSeWebserviceResponse&)> preencher;
    std::function<QString(TNFSeWebserviceResponse&)> retrato;
};

// The cast is not checked at run time, so T must be the type that the row's own getter returns.
// Gerar and Emite both use TNFSeEmiteResponse.
template <class T> T& como(TNFSeWebserviceResponse& r) {
    return static_cast<T&>(r);
}

TEST(RespostasNFSe, ClearLeavesNothingOfTheFormerCall) {
    // The getters spell out their return type because a lambda without it would return by value,
    // and the test would then fill and clear a copy. The auto& parameters become the base type
    // through the std::function members, hence the como call in each row that has fields of its
    // own.
    const std::vector<Caso> casos = {
        {"Gerar", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.Gerar(); },
         [](auto& r) {
             // ModoEnvio is given meUnitario because Clear sets meLoteAssincrono; the fill has to
             // move each field away from its cleared value.
             auto& e = como<TNFSeEmiteResponse>(r);
             e.MaxRps = e.MinRps = 5;
             e.ModoEnvio = TmodoEnvio::meUnitario;
             e.ChaveNotaNacional = e.NomeArq = QStringLiteral("x");
         },
         [](auto& r) {
             // The two texts go into one arg call, which fills %4 and %5 in a single pass, so a
             // percent sign inside the first could not be taken for a place marker.
             auto& e = como<TNFSeEmiteResponse>(r);
             return QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(e.MaxRps)
                 .arg(e.MinRps)
                 .arg(int(e.ModoEnvio))
                 .arg(e.ChaveNotaNacional, e.NomeArq);
         }},
        {"Emite", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.Emite(); },
         [](auto& r) { como<TNFSeEmiteResponse>(r).NomeArq = QStringLiteral("x"); },
         [](auto& r) { return como<TNFSeEmiteResponse>(r).NomeArq; }},
        {"ConsultaSituacao", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultaSituacao(); },
         [](auto&) {}, [](auto&) { return QString(); }},
        {"ConsultaLoteRps", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultaLoteRps(); },
         [](auto&) {}, [](auto&) { return QString(); }},
        {"ConsultaNFSeporRps",
         [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultaNFSeporRps(); },
         [](auto& r) {
             // Beyond its own texts this response holds two nested records, and Clear has to reach
             // into both; resetting the outer fields alone would leave a reason or a key behind.
             auto& c = como<TNFSeConsultaNFSeporRpsResponse>(r);
             c.TipoRps = c.CNPJCPFTomador = QStringLiteral("x");
             c.Cancelamento().Motivo = QStringLiteral("x");
             c.InfConsultaNFSe().ChaveNFSe = QStringLiteral("x");
         },
         [](auto& r) {
             auto& c = como<TNFSeConsultaNFSeporRpsResponse>(r);
             return c.TipoRps + c.CNPJCPFTomador + c.Cancelamento().Motivo + c.InfConsultaNFSe().ChaveNFSe;
         }},
        {"ConsultaNFSe", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultaNFSe(); },
         [](auto& r) {
             auto& c = como<TNFSeConsultaNFSeResponse>(r);
             // Both values are away from the cleared ones; for the page that is 1, as checked at
             // the end.
             c.Metodo = TMetodo::tmCancelarNFSe;
             c.InfConsultaNFSe().Pagina = 9;
         },
         [](auto& r) {
             auto& c = como<TNFSeConsultaNFSeResponse>(r);
             return QStringLiteral("%1 %2").arg(int(c.Metodo)).arg(c.InfConsultaNFSe().Pagina);
         }},
        {"ConsultaLinkNFSe", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultaLinkNFSe(); },
         [](auto& r) { como<TNFSeConsultaLinkNFSeResponse>(r).InfConsultaLinkNFSe().NumeroRps = 4; },
         [](auto& r) {
             // The RPS number lives in the nested query record, so the picture is taken from
             // there.
             return QString::number(como<TNFSeConsultaLinkNFSeResponse>(r).InfConsultaLinkNFSe().NumeroRps);
         }},
        {"CancelaNFSe", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.CancelaNFSe(); },
         [](auto& r) {
             auto& c = como<TNFSeCancelaNFSeResponse>(r);
             // Three places have to be emptied: the request, the answer and the list of cancelled
             // notes inside the answer. The list is pictured by its count, so one added entry is
             // enough.
             c.InfCancelamento().NumeroNFSe = QStringLiteral("x");
             c.RetCancelamento().MsgCanc = QStringLiteral("x");
             c.RetCancelamento().NotasCanceladas().New();
         },
         [](auto& r) {
             auto& c = como<TNFSeCancelaNFSeResponse>(r);
             return c.InfCancelamento().NumeroNFSe + c.RetCancelamento().MsgCanc +
                    QString::number(c.RetCancelamento().NotasCanceladas().Count());
         }},
        {"SubstituiNFSe", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.SubstituiNFSe(); },
         [](auto& r) {
             // Besides the texts of its own, a substitution carries a cancellation request, whose
             // reason has to go as well.
             auto& s = como<TNFSeSubstituiNFSeResponse>(r);
             s.TipoRps = s.PedCanc = s.NumNotaSubstituida = QStringLiteral("x");
             s.InfCancelamento().MotCancelamento = QStringLiteral("x");
         },
         [](auto& r) {
             auto& s = como<TNFSeSubstituiNFSeResponse>(r);
             return s.TipoRps + s.PedCanc + s.NumNotaSubstituida + s.InfCancelamento().MotCancelamento;
         }},
        {"GerarToken", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.GerarToken(); },
         [](auto& r) {
             // Token and expiry date are filled together, since either one surviving Clear would
             // describe a token of the former call.
             como<TNFSeGerarTokenResponse>(r).Token = QStringLiteral("x");
             como<TNFSeGerarTokenResponse>(r).DataExpiracao = kData;
         },
         [](auto& r) {
             return como<TNFSeGerarTokenResponse>(r).Token +
                    como<TNFSeGerarTokenResponse>(r).DataExpiracao.toString();
         }},
        {"EnviarEvento", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.EnviarEvento(); },
         [](auto& r) {
             // The event data sits two levels down, in the request inside InfEvento. Its tpEvento
             // is separate from the one in the base, which preencherBase fills and retratoBase
             // pictures, so each of them is checked.
             auto& e = como<TNFSeEnviarEventoResponse>(r);
             e.Token = QStringLiteral("x");
             e.InfEvento().pedRegEvento.chNFSe = QStringLiteral("x");
             e.InfEvento().pedRegEvento.tpEvento = TtpEvento::teBloqueioPorOficio;
         },
         [](auto& r) {
             auto& e = como<TNFSeEnviarEventoResponse>(r);
             return e.Token + e.InfEvento().pedRegEvento.chNFSe +
                    QString::number(int(e.InfEvento().pedRegEvento.tpEvento));
         }},
        {"ConsultarEvento", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultarEvento(); },
         [](auto& r) { como<TNFSeConsultarEventoResponse>(r).ChaveNFSe = QStringLiteral("x"); },
         [](auto& r) { return como<TNFSeConsultarEventoResponse>(r).ChaveNFSe; }},
        {"ConsultarDFe", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultarDFe(); },
         [](auto& r) {
             // NSU is pictured as a number next to the two texts; 7 is clear of the -1 that Clear
             // leaves.
             auto& d = como<TNFSeConsultarDFeResponse>(r);
             d.NSU = 7;
             d.ChaveNFSe = d.Cnpj = QStringLiteral("x");
         },
         [](auto& r) {
             auto& d = como<TNFSeConsultarDFeResponse>(r);
             return QString::number(d.NSU) + d.ChaveNFSe + d.Cnpj;
         }},
        {"ConsultarParam", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultarParam(); },
         [](auto& r) {
             // pmAliquota is chosen because Clear leaves pmConvenio. Parametros is a list of texts
             // and must end empty, with no entry left for the next query to add to.
             auto& p = como<TNFSeConsultarParamResponse>(r);
             p.tpParamMunic = TParamMunic::pmAliquota;
             p.CodigoMunicipio = 1;
             p.CodigoServico = p.NumeroBeneficio = QStringLiteral("x");
             p.Competencia = kData;
             p.Parametros << QStringLiteral("x");
         },
         [](auto& r) {
             // The list goes in with its contents joined and not by count, so an entry that stayed
             // behind would show its text.
             auto& p = como<TNFSeConsultarParamResponse>(r);
             return QStringLiteral("%1 %2 ").arg(int(p.tpParamMunic)).arg(p.CodigoMunicipio) +
                    p.CodigoServico + p.NumeroBeneficio + p.Competencia.toString() +
                    p.Parametros.join(QLatin1Char(','));
         }},
        {"ConsultarSeqRps", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ConsultarSeqRps(); },
         [](auto& r) {
             auto& s = como<TNFSeConsultarSeqRpsResponse>(r);
             // The last RPS number is filled along with the three identifying texts, so a sequence
             // left from another city or issuer would show in the picture.
             s.CodCid = s.IMPrestador = s.CPFCNPJRemetente = QStringLiteral("x");
             s.NroUltimoRps = 8;
         },
         [](auto& r) {
             auto& s = como<TNFSeConsultarSeqRpsResponse>(r);
             return s.CodCid + s.IMPrestador + s.CPFCNPJRemetente + QString::number(s.NroUltimoRps);
         }},
        {"ObterDANFSE", [](TWebServices& w) -> TNFSeWebserviceResponse& { return w.ObterDANFSE(); },
         [](auto& r) {
             // Metodo is a field of this response as well as of ConsultaNFSe, and each of the two
             // classes has to reset its own.
             como<TNFSeObterDANFSEResponse>(r).ChaveNFSe = QStringLiteral("x");
             como<TNFSeObterDANFSEResponse>(r).Metodo = TMetodo::tmGerar;
         },
         [](auto& r) {
             return como<TNFSeObterDANFSEResponse>(r).ChaveNFSe +
                    QString::number(int(como<TNFSeObterDANFSEResponse>(r).Metodo));
         }},
    };
    // Two separate sets: the responses of the first are filled, those of the second are not, and
    // serve as the measure.
    TWebServices usadas, novas;
    for (const Caso& c : casos) {
        TNFSeWebserviceResponse& usada = c.resposta(usadas);
        TNFSeWebserviceResponse& nova = c.resposta(novas);
        preencherBase(usada);
        c.preencher(usada);
        usada.Clear();
        // The new response is cleared as well, because construction and Clear need not leave the
        // same values; what is compared is the state after Clear on both sides.
        nova.Clear();
        // Base part and own part are compared apart, so a failure shows which of them kept a
        // value, and the row's name says in which response.
        EXPECT_EQ(retratoBase(usada), retratoBase(nova)) << c.nome;
        EXPECT_EQ(c.retrato(usada), c.retrato(nova)) << c.nome;
    }
    // What Clear itself sets.
    EXPECT_EQ(novas.Emite().ModoEnvio, TmodoEnvio::meLoteAssincrono);
    EXPECT_EQ(novas.ConsultarDFe().NSU, -1);
    EXPECT_EQ(novas.ConsultaSituacao().tpEvento, TtpEvento::teNenhum);
    EXPECT_EQ(novas.ConsultarParam().tpParamMunic, TParamMunic::pmConvenio);
    EXPECT_EQ(novas.ConsultaNFSe().InfConsultaNFSe().Pagina, 1);
}

// Cancelada asks for both parts: a new record has neither and is not cancelled, a date with a
// reason of nothing but spaces is still not enough, and once the reason holds a word the answer
// turns true.
TEST(RespostasNFSe, ACancellationCountsWithADateAndAReason) {
    TNFSeCancelamento c;
    EXPECT_FALSE(c.Cancelada());
    c.DataHora = kData;
    c.Motivo = QStringLiteral("  ");
    EXPECT_FALSE(c.Cancelada());
    c.Motivo = QStringLiteral("Erro");
    EXPECT_TRUE(c.Cancelada());
}

} // namespace nfse_respostas_teste
