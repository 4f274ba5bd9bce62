// The component's operations over a scripted provider: each clears its answer, fills the request and calls
// its provider operation once; Emitir's follow-up and printing; cancellation and substitution rules; the
// integrity digest, the link, the DANFSe link and the mail of a note.

#include "components/ruve_mail.h"
#include "fiscal/nfse/danfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "loopback_smtp.h"
#include "mime_reader.h"
#include "provedor_roteirizado.h"
#include "qstring_print.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;
using talvex::nfse::teste::ProvedorRoteirizado;

namespace {

// Notes every operation it is handed and lets the test answer as the municipality would.
class ProvedorOperacoes : public ProvedorRoteirizado {
public:
    using ProvedorRoteirizado::ProvedorRoteirizado;
    // Empty by default. A test sets it to fill the answer from inside the provider call, at the
    // point where a city's reply would arrive.
    std::function<void(const QString&)> aoChamar;
    // Records the name before running the hook, so the call is counted whatever the hook then
    // does. The tests compare these names, in order, with the chamadas list.
    void chamar(const char* op) {
        chamadas << QString::fromLatin1(op);
        if (aoChamar)
            aoChamar(QString::fromLatin1(op));
    }
    // Each override passes its own name as the text to record, so renaming a provider operation
    // means changing its string here and in the expectations below.
    void GeraLote() override { chamar("GeraLote"); }
    void Emite() override { chamar("Emite"); }
    void ConsultaSituacao() override { chamar("ConsultaSituacao"); }
    void ConsultaLoteRps() override { chamar("ConsultaLoteRps"); }
    void ConsultaNFSeporRps() override { chamar("ConsultaNFSeporRps"); }
    void ConsultaNFSe() override { chamar("ConsultaNFSe"); }
    void ConsultaLinkNFSe() override { chamar("ConsultaLinkNFSe"); }
    void CancelaNFSe() override { chamar("CancelaNFSe"); }
    void SubstituiNFSe() override { chamar("SubstituiNFSe"); }
    void GerarToken() override { chamar("GerarToken"); }
    void EnviarEvento() override { chamar("EnviarEvento"); }
    void ConsultarEvento() override { chamar("ConsultarEvento"); }
    void ConsultarDFe() override { chamar("ConsultarDFe"); }
    void ConsultarParam() override { chamar("ConsultarParam"); }
    void ConsultarSeqRps() override { chamar("ConsultarSeqRps"); }
    void ObterDANFSE() override { chamar("ObterDANFSE"); }
};

// A printout that notes what it is asked to print and writes a small PDF.
class DanfseTeste : public TRUVeNFSeXDANFSeClass {
public:
    // Numbers of the notes printed on paper. PDF output is not added here, so a test can tell the
    // two ways of printing apart.
    QStringList impressas;
    // A null note means the whole list was requested and is recorded as "todas", which keeps it
    // distinct from a list of separate notes.
    void ImprimirDANFSe(const TNFSe* n) override { impressas << (n ? n->Numero : QStringLiteral("todas")); }
    // Writes a real file named after the note, such as "321.pdf", and then reports its path
    // through SetArquivoPDF. The mail test relies on both: the file has to exist to be attached,
    // and the path is how its removal is checked.
    void ImprimirDANFSePDF(const TNFSe* n) override {
        const QString arquivo = pasta + QStringLiteral("/") + (n ? n->Numero : QStringLiteral("x")) + ".pdf";
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 teste");
        SetArquivoPDF(arquivo);
    }
    // Has to be set before any PDF is printed, because the file path is built directly from it.
    QString pasta;
};

// Gives each test a fresh component wired to a recording provider, with waiting replaced by a list
// so that polling runs instantly.
class OperacoesNFSe : public ::testing::Test {
protected:
    void SetUp() override {
        provedor = std::make_shared<ProvedorOperacoes>(QStringLiteral("Teste"));
        // The factory hands out the same provider object each time, so the test keeps a handle on
        // it and a provider selected again after LiberarProvider still carries its chamadas.
        nfse = std::make_unique<TRUVeNFSeX>([this](TRUVeNFSeX&) { return provedor; });
        // Replaces the real pause with a record of the milliseconds asked for. The polling test
        // reads the pauses from here instead of sitting through them.
        nfse->Aguardar = [this](unsigned ms) { esperas << ms; };
        ASSERT_TRUE(nfse->SetProvider());
    }
    // Returns the message of the component's own exception, or the marker "<sem erro>" when
    // nothing was thrown. Other exception types pass through and fail the test.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QStringLiteral("<sem erro>");
    }
    // A former call's leftovers in an answer.
    static void sujar(TNFSeWebserviceResponse& r) {
        // Leaves both a value and an error behind, so a later check can tell an answer that was
        // cleared from one that was never touched.
        r.Protocolo = QStringLiteral("velho");
        r.Erros().New()->Descricao = QStringLiteral("erro antigo");
    }

    std::shared_ptr<ProvedorOperacoes> provedor;
    std::unique_ptr<TRUVeNFSeX> nfse;
    QList<unsigned> esperas;
};

} // namespace

TEST_F(OperacoesNFSe, EachOperationClearsFillsAndCallsItsProviderOnce) {
    TWebServices& w = nfse->WebService();
    nfse->Configuracoes().Geral().Provedor = TnfseProvedor::proNenhum;
    const QDateTime ini(QDate(2026, 3, 1), QTime(0, 0)), fim(QDate(2026, 3, 31), QTime(23, 59));
    TInfConsultaLinkNFSe link;
    link.NumeroNFSe = QStringLiteral("77");
    link.NumeroRps = 5;
    link.CnpjCpfToma = QStringLiteral("11222333000181");
    TInfEvento evento;
    evento.pedRegEvento.chNFSe = QStringLiteral("CHAVE");
    evento.pedRegEvento.nPedRegEvento = 2;
    // Carries a line break and accented letters on purpose: the request is expected to hold the
    // cleaned text, not this one.
    evento.pedRegEvento.xMotivo = QStringLiteral("Erro de\r\ndigitação");
    TInfConsultaNFSe generica;
    generica.tpConsulta = TtpConsulta::tcPorCodigoVerificacao;
    generica.CodVerificacao = QStringLiteral("AB12");
    generica.tpRetorno = TtpRetorno::trPDF;
    generica.Pagina = 3;

    // One row per public method: the answer to dirty beforehand, the call itself, the provider
    // operation it must reach, and the check of the filled request. The lambdas hold references to
    // the locals above, so those must outlive the table.
    struct Caso {
        const char* nome;
        TNFSeWebserviceResponse* resposta;
        std::function<void()> chamar;
        const char* operacao;
        std::function<void()> conferir;
    };
    const std::vector<Caso> casos = {
        {"GerarLote", &w.Gerar(), [&] { nfse->GerarLote("L1", 10, TmodoEnvio::meLoteSincrono); }, "GeraLote",
         [&] {
             EXPECT_EQ(w.Gerar().NumeroLote, "L1");
             EXPECT_EQ(w.Gerar().MaxRps, 10);
             EXPECT_EQ(w.Gerar().ModoEnvio, TmodoEnvio::meLoteSincrono);
         }},
        {"ConsultarSituacao", &w.ConsultaSituacao(), [&] { nfse->ConsultarSituacao("P9", "L9"); },
         "ConsultaSituacao",
         [&] {
             EXPECT_EQ(w.ConsultaSituacao().Protocolo, "P9");
             EXPECT_EQ(w.ConsultaSituacao().NumeroLote, "L9");
         }},
        {"ConsultarLoteRps", &w.ConsultaLoteRps(), [&] { nfse->ConsultarLoteRps("P8"); }, "ConsultaLoteRps",
         [&] { EXPECT_EQ(w.ConsultaLoteRps().Protocolo, "P8"); }},
        {"ConsultarNFSePorRps", &w.ConsultaNFSeporRps(),
         [&] { nfse->ConsultarNFSePorRps("12", "A", "1", "CV", "11222333000181", "L2"); },
         "ConsultaNFSeporRps",
         [&] {
             TNFSeConsultaNFSeporRpsResponse& r = w.ConsultaNFSeporRps();
             // Joins six text fields so that one comparison covers them all. An argument stored in
             // the wrong field changes the order of the pieces and breaks the match.
             EXPECT_EQ(r.NumeroRps + r.SerieRps + r.TipoRps + r.CodigoVerificacao + r.CNPJCPFTomador +
                           r.NumeroLote,
                       "12A1CV11222333000181L2");
         }},
        {"ConsultarDPSPorChave", &w.ConsultaNFSeporRps(), [&] { nfse->ConsultarDPSPorChave("DPS123"); },
         "ConsultaNFSeporRps", [&] { EXPECT_EQ(w.ConsultaNFSeporRps().NumeroRps, "DPS123"); }},
        {"ConsultarLinkNFSe", &w.ConsultaLinkNFSe(), [&] { nfse->ConsultarLinkNFSe(link); },
         "ConsultaLinkNFSe",
         [&] {
             TInfConsultaLinkNFSe& i = w.ConsultaLinkNFSe().InfConsultaLinkNFSe();
             EXPECT_EQ(i.NumeroNFSe, "77");
             EXPECT_EQ(i.NumeroRps, 5);
             EXPECT_EQ(i.CnpjCpfToma, "11222333000181");
         }},
        {"ConsultarNFSePorNumero", &w.ConsultaNFSe(), [&] { nfse->ConsultarNFSePorNumero("40", 2); },
         "ConsultaNFSe",
         [&] {
             TInfConsultaNFSe& i = w.ConsultaNFSe().InfConsultaNFSe();
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorNumero);
             // A query for one number is sent as a range that starts and ends on it: 40 becomes
             // 40-40.
             EXPECT_EQ(i.NumeroIniNFSe + "-" + i.NumeroFinNFSe, "40-40");
             EXPECT_EQ(i.Pagina, 2);
             // The caller named no return type, so this pins XML as the default for a query by
             // number.
             EXPECT_EQ(i.tpRetorno, TtpRetorno::trXml);
         }},
        {"ConsultarNFSeServicoTomadoPorPrestador", &w.ConsultaNFSe(),
         [&] {
             nfse->ConsultarNFSeServicoTomadoPorPrestador("11222333000181", "IM1", 4, ini, fim,
                                                          TtpPeriodo::tpCompetencia);
         },
         "ConsultaNFSe",
         [&] {
             TInfConsultaNFSe& i = w.ConsultaNFSe().InfConsultaNFSe();
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcServicoTomado);
             EXPECT_EQ(i.CNPJPrestador + i.IMPrestador, "11222333000181IM1");
             EXPECT_EQ(i.DataInicial, ini);
             EXPECT_EQ(i.DataFinal, fim);
             EXPECT_EQ(i.tpPeriodo, TtpPeriodo::tpCompetencia);
             EXPECT_EQ(i.Pagina, 4);
         }},
        {"ConsultarNFSeGenerico", &w.ConsultaNFSe(), [&] { nfse->ConsultarNFSeGenerico(generica); },
         "ConsultaNFSe",
         [&] {
             // The generic query takes a ready-made structure, so its values must arrive
             // unchanged, including the PDF return type that differs from the XML default seen
             // above.
             TInfConsultaNFSe& i = w.ConsultaNFSe().InfConsultaNFSe();
             EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorCodigoVerificacao);
             EXPECT_EQ(i.CodVerificacao, "AB12");
             EXPECT_EQ(i.tpRetorno, TtpRetorno::trPDF);
             EXPECT_EQ(i.Pagina, 3);
         }},
        {"EnviarEvento", &w.EnviarEvento(), [&] { nfse->EnviarEvento(evento); }, "EnviarEvento",
         [&] {
             TpedRegEvento& e = w.EnviarEvento().InfEvento().pedRegEvento;
             EXPECT_EQ(e.chNFSe, "CHAVE");
             EXPECT_EQ(e.nPedRegEvento, 2);
             // The CR LF pair becomes a single semicolon, not two, and the accents are dropped:
             // "Erro de\r\ndigitação" turns into "Erro de;digitacao".
             EXPECT_EQ(e.xMotivo, "Erro de;digitacao");
         }},
        {"ConsultarEvento with sequence 0", &w.ConsultarEvento(),
         [&] { nfse->ConsultarEvento("CH", TtpEvento::teCancelamento, 0); }, "ConsultarEvento",
         [&] {
             EXPECT_EQ(w.ConsultarEvento().ChaveNFSe, "CH");
             // An explicit sequence of 0 is raised to 1 when the event type is given.
             EXPECT_EQ(w.ConsultarEvento().nSeqEvento, 1);
         }},
        {"ConsultarEvento by key", &w.ConsultarEvento(), [&] { nfse->ConsultarEvento("CH2"); },
         "ConsultarEvento",
         [&] {
             EXPECT_EQ(w.ConsultarEvento().tpEvento, TtpEvento::teNenhum);
             // With the key alone there is no event type and the sequence stays 0, so the raise to
             // 1 must not be applied to this form of the call.
             EXPECT_EQ(w.ConsultarEvento().nSeqEvento, 0);
         }},
        {"ConsultarDFe with an empty CNPJ", &w.ConsultarDFe(), [&] { nfse->ConsultarDFe(QString(), 15); },
         "ConsultarDFe", [&] { EXPECT_EQ(w.ConsultarDFe().NSU, 15); }},
        {"ConsultarDFe by key", &w.ConsultarDFe(), [&] { nfse->ConsultarDFe(QStringLiteral("CHV")); },
         "ConsultarDFe",
         [&] {
             // A query by key marks the NSU as unused with -1, because 0 could be taken for a real
             // starting position.
             EXPECT_EQ(w.ConsultarDFe().NSU, -1);
             EXPECT_EQ(w.ConsultarDFe().ChaveNFSe, "CHV");
         }},
        {"ConsultarParametros", &w.ConsultarParam(),
         [&] { nfse->ConsultarParametros(TParamMunic::pmAliquota, "0107", ini, "B1"); }, "ConsultarParam",
         [&] {
             EXPECT_EQ(w.ConsultarParam().CodigoServico, "0107");
             EXPECT_EQ(w.ConsultarParam().NumeroBeneficio, "B1");
             EXPECT_EQ(w.ConsultarParam().Competencia, ini);
         }},
        {"ObterDANFSE", &w.ObterDANFSE(), [&] { nfse->ObterDANFSE("CH9"); }, "ObterDANFSE",
         [&] { EXPECT_EQ(w.ObterDANFSE().ChaveNFSe, "CH9"); }},
    };
    // Several rows share one answer object, so it is dirtied and the call list emptied on each
    // pass. Otherwise a row could succeed on what the previous one left.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sujar(*k.resposta);
        provedor->chamadas.clear();
        k.chamar();
        // Comparing the whole list proves two things at once: the right operation was called, and
        // nothing else was called before or after it.
        EXPECT_EQ(provedor->chamadas, QStringList{QString::fromLatin1(k.operacao)});
        EXPECT_EQ(k.resposta->Erros().Count(), 0);
        // Checks for "not the old value" instead of empty, since some operations write a new
        // protocol of their own, such as "P9" in ConsultarSituacao.
        EXPECT_NE(k.resposta->Protocolo, "velho");
        k.conferir();
    }
}

TEST_F(OperacoesNFSe, WithoutProviderNothingIsClearedAndCnpjIsChecked) {
    // Drops the provider chosen in SetUp, so the calls below meet the missing-provider check.
    nfse->LiberarProvider();
    TWebServices& w = nfse->WebService();
    sujar(w.ConsultaSituacao());
    sujar(w.CancelaNFSe());
    TInfCancelamento canc;
    for (const auto& f : std::vector<std::function<void()>>{
             [&] { nfse->ConsultarSituacao("P1"); }, [&] { nfse->CancelarNFSe(canc); },
             [&] { nfse->GerarToken(); }, [&] { nfse->Emitir("1"); },
             [&] { nfse->LinkNFSe("1", "", "", ""); }})
        EXPECT_EQ(erroDe(f), "Nenhum provedor selecionado");
    // The leftovers survive, which shows that the provider is checked before the answer is
    // cleared. A refused call must not destroy the result of an earlier one.
    EXPECT_EQ(w.ConsultaSituacao().Protocolo, "velho");
    EXPECT_EQ(w.CancelaNFSe().Protocolo, "velho");
    // The query family fills its request first.
    EXPECT_EQ(erroDe([&] { nfse->ConsultarNFSePorChave("K1"); }), "Nenhum provedor selecionado");
    // Here the order is the reverse of the operations above: the key is already in the request
    // when the missing provider stops the call.
    EXPECT_EQ(w.ConsultaNFSe().InfConsultaNFSe().ChaveNFSe, "K1");

    ASSERT_TRUE(nfse->SetProvider());
    sujar(w.ConsultarDFe());
    // This CNPJ has 13 digits instead of 14. An empty one is accepted, as the earlier table shows,
    // so the check applies only to a value that was given.
    EXPECT_EQ(erroDe([&] { nfse->ConsultarDFe(QStringLiteral("1122233300018"), 1); }), "Cnpj inválido");
    EXPECT_EQ(w.ConsultarDFe().Protocolo, "velho");
    // The list was never emptied in this test, so this covers the calls without a provider as well
    // as the refused CNPJ.
    EXPECT_TRUE(provedor->chamadas.isEmpty());
}

TEST_F(OperacoesNFSe, CancellationTakesTheKeysNumberTheSettingsCityAndQueriesAfter) {
    // The follow-up query depends on what the provider supports as well as on the user's
    // ConsultaAposCancelar, so both sides are switched on.
    provedor->geral.ConsultaNFSe = true;
    provedor->geral.ConsultaPorFaixa = true;
    nfse->Configuracoes().Geral().ConsultaAposCancelar = true;
    TInfCancelamento canc;
    // The national key: municipality (7), issuer type and document (15), then the number from position 22.
    canc.ChaveNFSe = QStringLiteral("35503082206929383000163000001234260312345678");
    canc.MotCancelamento = QStringLiteral("Serviço não\nprestado\tfim");
    canc.NumeroLote = QStringLiteral("L7");
    // A copy taken before the call, because CancelarNFSe receives the caller's structure and
    // writes to part of it.
    const TInfCancelamento antes = canc;
    nfse->CancelarNFSe(canc);
    const TInfCancelamento& i = nfse->WebService().CancelaNFSe().InfCancelamento();
    EXPECT_EQ(i.NumeroNFSe, canc.ChaveNFSe.mid(21, 9));
    // The line feed becomes a semicolon, the tab becomes a space and the accents are removed. The
    // cleaned text lives in the request only.
    EXPECT_EQ(i.MotCancelamento, "Servico nao;prestado fim");
    // The city code is written back into the caller's own structure, taken from the settings
    // because the caller left it unset.
    EXPECT_EQ(canc.CodMunicipio, nfse->Configuracoes().Geral().CodigoMunicipio());
    EXPECT_EQ(provedor->chamadas, QStringList({"CancelaNFSe", "ConsultaNFSe"}));
    const TInfConsultaNFSe& q = nfse->WebService().ConsultaNFSe().InfConsultaNFSe();
    // With ConsultaPorFaixa on, the query after cancelling goes by range and starts at the number
    // just cancelled. The batch number is carried over from the cancellation.
    EXPECT_EQ(q.tpConsulta, TtpConsulta::tcPorFaixa);
    EXPECT_EQ(q.NumeroIniNFSe, i.NumeroNFSe);
    EXPECT_EQ(q.NumeroLote, "L7");
    EXPECT_EQ(canc.MotCancelamento, antes.MotCancelamento); // the caller's reason is its own
}

TEST_F(OperacoesNFSe, SubstitutionChecksInOrderAndAHandledCheckStillStops) {
    QStringList log;
    // Marks every message as handled. That silences nothing here: the checks below must still
    // throw, since continuing would send an incomplete substitution.
    nfse->OnGerarLog = [&log](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    struct Caso {
        const char *numero, *codigo;
        bool comNota;
        const char* erro;
    };
    // Each row supplies one more value than the last, so it gets past the previous check and stops
    // at the next: number, then cancellation code, then the presence of a note.
    for (const Caso& k : {Caso{"", "", false, "ERRO: Numero da NFS-e não informada"},
                          Caso{"10", "", false, "ERRO: Código de Cancelamento não informado"},
                          Caso{"10", "1", false, "ERRO: Nenhum RPS adicionado ao Lote"}}) {
        SCOPED_TRACE(k.erro);
        log.clear();
        EXPECT_EQ(erroDe([&] { nfse->SubstituirNFSe(k.numero, "", k.codigo, "", "", "", "11"); }), k.erro);
        // The log adds its own prefix to a message that already starts with one, so the expected
        // entry carries it twice.
        EXPECT_TRUE(log.contains(QStringLiteral("ERRO: ") + k.erro));
    }
    EXPECT_TRUE(provedor->chamadas.isEmpty());

    // A blank note is enough to satisfy the last check, which only asks that the list is not
    // empty.
    nfse->NotasFiscais().New();
    TInfCancelamento s;
    s.NumeroNFSe = QStringLiteral("10");
    s.CodCancelamento = QStringLiteral("2");
    s.NumeroNFSeSubst = QStringLiteral("11");
    s.MotCancelamento = QStringLiteral("Troca\r\nde tomador");
    nfse->SubstituirNFSe(s);
    EXPECT_EQ(provedor->chamadas, QStringList{"SubstituiNFSe"});
    const TInfCancelamento& i = nfse->WebService().SubstituiNFSe().InfCancelamento();
    EXPECT_EQ(i.NumeroNFSeSubst, "11");
    // The reason is cleaned as in a cancellation, with CR LF counted as one break.
    EXPECT_EQ(i.MotCancelamento, "Troca;de tomador");
    EXPECT_EQ(s.CodMunicipio, nfse->Configuracoes().Geral().CodigoMunicipio());
}

TEST_F(OperacoesNFSe, EmitirFollowsAnAsynchronousBatchAndPrintsOnlyConfirmedNotes) {
    // Following a batch takes the provider's support for both the status and the batch query,
    // together with the user's ConsultaLoteAposEnvio.
    provedor->geral.ConsultaSitLote = true;
    provedor->geral.ConsultaLote = true;
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.Geral().ConsultaLoteAposEnvio = true;
    // The pause before the first status query, separate from the interval between later ones.
    c.WebServices().AguardarConsultaRet = 300;
    c.WebServices().SetTentativas(10);
    c.WebServices().SetIntervaloTentativas(200); // raised to the one-second floor
    // The city's replies in order. A "2" keeps the polling going and the "4" ends it, so four
    // status queries are expected out of the ten attempts allowed.
    QStringList situacoes = {"2", "2", "2", "4"};
    provedor->aoChamar = [&](const QString& op) {
        if (op == QLatin1String("Emite"))
            nfse->WebService().Emite().Protocolo = QStringLiteral("PR1");
        // Runs inside each status query and hands out the next reply. Once the list is used up it
        // answers "4", so a loop that asks too often still ends and fails on the call count.
        if (op == QLatin1String("ConsultaSituacao"))
            nfse->WebService().ConsultaSituacao().Situacao =
                situacoes.isEmpty() ? "4" : situacoes.takeFirst();
    };
    nfse->Emitir("5", TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(provedor->chamadas, QStringList({"Emite", "ConsultaSituacao", "ConsultaSituacao",
                                               "ConsultaSituacao", "ConsultaSituacao", "ConsultaLoteRps"}));
    // One pause before the first query and one between each pair of the four queries: 1 + 3 = 4.
    ASSERT_EQ(esperas.size(), 4);
    EXPECT_EQ(esperas[0], 300u);
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(esperas[i], 1000u);
    // The protocol that the hook put in the Emite answer has to travel to the batch query without
    // the caller passing it on.
    EXPECT_EQ(nfse->WebService().ConsultaLoteRps().Protocolo, "PR1");

    // One attempt: one query however the city answers.
    provedor->chamadas.clear();
    // None of these replies is the "4" that ended the first run, so only the attempt limit can
    // account for a single query.
    situacoes = {"1", "1", "1"};
    c.WebServices().SetTentativas(1);
    nfse->Emitir("6", TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(provedor->chamadas.count(QStringLiteral("ConsultaSituacao")), 1);

    // Synchronous without an own API: no follow-up.
    provedor->chamadas.clear();
    nfse->Emitir("7", TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(provedor->chamadas, QStringList{"Emite"});

    // A batch with errors neither follows nor prints.
    DanfseTeste danfse;
    nfse->SetDANFSE(&danfse);
    QList<TStatusRUVeNFSe> status;
    nfse->OnStatusChange = [&] { status << nfse->Status(); };
    // Left unconfirmed on purpose, so printing must pass over it and take only note 101.
    nfse->NotasFiscais().New()->NFSe().Numero = QStringLiteral("100");
    TNotaFiscal* confirmada = nfse->NotasFiscais().New();
    confirmada->NFSe().Numero = QStringLiteral("101");
    confirmada->Confirmada = true;
    nfse->Emitir("8", TmodoEnvio::meLoteSincrono, false);
    // The status goes through printing and back to idle even when no printing was asked for. The
    // argument decides whether notes are printed, not whether the stage is announced.
    EXPECT_EQ(status, QList<TStatusRUVeNFSe>({TStatusRUVeNFSe::stNFSeImprimir, TStatusRUVeNFSe::stNFSeIdle}));
    EXPECT_TRUE(danfse.impressas.isEmpty());
    nfse->Emitir("9", TmodoEnvio::meLoteSincrono, true);
    EXPECT_EQ(danfse.impressas, QStringList{"101"});
    // Adds an error to the batch answer during every provider call, so the answer already holds
    // one when Emitir decides whether to go on.
    provedor->aoChamar = [&](const QString&) { nfse->WebService().Emite().Erros().New(); };
    status.clear();
    nfse->Emitir("10", TmodoEnvio::meLoteAssincrono, true);
    // Not even the printing stage is announced after an error, unlike the run above that merely
    // declined to print.
    EXPECT_TRUE(status.isEmpty());
    // Still the single entry from the previous run, so this one added nothing.
    EXPECT_EQ(danfse.impressas, QStringList{"101"});
}

TEST_F(OperacoesNFSe, IntegrityDigestLinkAndDanfseLink) {
    nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("chave-de-acesso");
    // Line breaks and the indentation between tags must not affect the digest: this text and the
    // compact one below have to give the same result.
    const QString a = nfse->GerarIntegridade(QStringLiteral("<Rps>\r\n  <Numero>1</Numero>\n</Rps>"));
    EXPECT_EQ(a, nfse->GerarIntegridade(QStringLiteral("<Rps><Numero>1</Numero></Rps>")));
    // Works out the expected digest with a separate tool, so the test does not repeat the
    // component's own calculation. The openssl command must be on the path, or the wait below
    // fails.
    QProcess p;
    p.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha512")});
    // The access key follows the compact XML directly, with no separator, and the order matters
    // because it changes the digest.
    p.write("<Rps><Numero>1</Numero></Rps>chave-de-acesso");
    // openssl reads until its input ends, so without this the process would never finish.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(10000));
    // The output puts a label before the hexadecimal digest. Taking the text after the last space
    // avoids depending on how that label is worded.
    EXPECT_EQ(a, QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), -1).trimmed());

    // Set on the production addresses, so the environment chosen below must be production for this
    // template to be used.
    provedor->webServices.Producao().LinkURL =
        QStringLiteral("https://cidade/nfse?n=%NumeroNFSe%&v=%CodVerif%&c=%Cnpj%&id=%ID%");
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    nfse->Configuracoes().Geral().Emitente.CNPJ = QStringLiteral("06929383000163");
    // The CNPJ is not an argument here but comes from the issuer in the settings, and the
    // placeholder for the empty ID is replaced by nothing instead of being left in the link.
    EXPECT_EQ(nfse->LinkNFSe("55", "XYZ", "", ""), "https://cidade/nfse?n=55&v=XYZ&c=06929383000163&id=");

    // Held by pointer so that it can be destroyed in the middle of the test, while d2 is attached.
    auto d1 = std::make_unique<DanfseTeste>();
    DanfseTeste d2;
    nfse->SetDANFSE(d1.get());
    EXPECT_EQ(d1->RUVeNFSe(), nfse.get());
    // The link is made from the printout's side this time. Both ends must agree, so the component
    // switches to d2 and d1 loses its pointer.
    d2.SetRUVeNFSe(nfse.get());
    EXPECT_EQ(nfse->DANFSE(), &d2);
    EXPECT_EQ(d1->RUVeNFSe(), nullptr);
    // Destroying a printout that was already replaced must not detach the one now in use.
    d1.reset();
    EXPECT_EQ(nfse->DANFSE(), &d2);
    {
        auto outro = std::make_unique<TRUVeNFSeX>();
        // A printout belongs to one component at a time, so moving it to another clears the
        // pointer held by the first.
        d2.SetRUVeNFSe(outro.get());
        EXPECT_EQ(nfse->DANFSE(), nullptr);
    }
    // The second component was destroyed at the end of the block and must have cleared this
    // pointer, which would otherwise dangle.
    EXPECT_EQ(d2.RUVeNFSe(), nullptr);
}

TEST_F(OperacoesNFSe, MailCarriesTheXmlAndThePdfWhichGoesAfterwards) {
    // A local server that stores what it receives, so the message can be examined as it was
    // actually sent.
    talvex::test::LoopbackSmtpServer srv(talvex::test::LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(srv.port());
    mail.From = QStringLiteral("loja@exemplo.com.br");
    mail.TimeOut = 5000;
    nfse->SetMAIL(&mail);
    QTemporaryDir pasta;
    DanfseTeste danfse;
    danfse.pasta = pasta.path();
    nfse->SetDANFSE(&danfse);
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->NFSe().Numero = QStringLiteral("321");
    n->NFSe().IdentificacaoRps.Numero = QStringLiteral("9");
    n->XmlRps = QStringLiteral("<Rps><Numero>9</Numero></Rps>");
    QList<TStatusRUVeNFSe> status;
    nfse->OnStatusChange = [&] { status << nfse->Status(); };

    // The first flag asks for the PDF to be attached. The last one, false, says the file need not
    // be kept, which is why it is expected to be gone afterwards.
    n->EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("NFS-e 321"),
                   {QStringLiteral("Segue")}, true, {}, {}, {}, false);
    // Stops the test here if nothing arrived, because the next line reads the first message.
    ASSERT_EQ(srv.messages().size(), 1);
    const auto msg = talvex::test::parseMime(srv.messages()[0].data);
    QStringList nomes;
    for (const talvex::test::MimePart* parte : msg.leaves())
        nomes << QString::fromUtf8(parte->param("content-disposition", "filename"));
    EXPECT_TRUE(nomes.contains(nfse->GetNumID(&n->NFSe()) + "-nfse.xml")) << nomes.join(",").toStdString();
    EXPECT_TRUE(nomes.contains("321.pdf"));
    // The file is removed only once the message has been sent, since the attachment is read from
    // it.
    EXPECT_FALSE(QFile::exists(danfse.ArquivoPDF()));
    EXPECT_EQ(status, QList<TStatusRUVeNFSe>({TStatusRUVeNFSe::stNFSeEmail, TStatusRUVeNFSe::stNFSeIdle}));

    // A server that is gone: the error reaches the caller, the status is idle again, a kept PDF stays.
    status.clear();
    // A port where no server is expected to listen, so the connection fails after the PDF has been
    // written.
    mail.Port = QStringLiteral("1");
    EXPECT_NE(erroDe([&] { n->EnviarEmail("cliente@exemplo.com.br", "NFS-e", {}, true, {}, {}, {}, true); }),
              "<sem erro>");
    // The failed sending must restore the status as well, or the component would stay in the mail
    // stage after the exception.
    EXPECT_EQ(nfse->Status(), TStatusRUVeNFSe::stNFSeIdle);
    EXPECT_TRUE(QFile::exists(danfse.ArquivoPDF()));
    nfse->SetMAIL(nullptr);
    EXPECT_EQ(erroDe([&] { n->EnviarEmail("x@y.z", "s", {}); }), "Componente RUVeMail não associado");
}

TEST_F(OperacoesNFSe, DanfseTakesTheTakersFilledFieldsAndSplitsThePdfFolderByTheFirstNote) {
    DanfseTeste d;
    // Both fields hold earlier values, while the note below fills only the e-mail. The new address
    // replaces the old one, and the phone stays because an empty field overwrites nothing.
    d.Tomador().Fone = QStringLiteral("(48) 3333-0000");
    d.Tomador().Email = QStringLiteral("antigo@exemplo.com.br");
    TNFSe n;
    n.Tomador.Contato.Email = QStringLiteral("novo@exemplo.com.br");
    d.SetDadosTomador(n);
    EXPECT_EQ(d.Tomador().Email, "novo@exemplo.com.br");
    EXPECT_EQ(d.Tomador().Fone, "(48) 3333-0000");

    QTemporaryDir pasta;
    nfse->SetDANFSE(&d);
    EXPECT_EQ(d.SepararPathPDF(pasta.path()), pasta.path()); // no notes: the folder as given
    TNotaFiscal* nota = nfse->NotasFiscais().New();
    // Given with punctuation, while the folder is expected to contain the 14 digits alone.
    nota->NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("06.929.383/0001-63");
    nota->NFSe().DataEmissao = QDateTime(QDate(2025, 11, 20), QTime(10, 0));
    TArquivosConfNFSe& a = nfse->Configuracoes().Arquivos();
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    // Takes the month from the note's issue date, so the expected folder is 202511 whatever day
    // the test runs.
    a.EmissaoPathNFSe = true;
    a.AdicionarLiteral = true;
    const QString separada = d.SepararPathPDF(pasta.path());
    // Looks for each piece separately, so the test fixes which parts the path contains but not
    // their order.
    EXPECT_TRUE(separada.contains(QLatin1String("06929383000163"))) << separada.toStdString();
    EXPECT_TRUE(separada.contains(QLatin1String("202511"))) << separada.toStdString();
    EXPECT_TRUE(separada.contains(QLatin1String("NFSe"))) << separada.toStdString();
}
