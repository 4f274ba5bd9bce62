// The authority's rejection rules run locally: a clean NF-e and NFC-e pass, each rule table is walked by
// changing the clean document in one place, a document with many faults collects them all in order, the
// authorised real documents give no total or payment line, and the document list reports through it.
#include "fiscal/nfe/nfe_validar_regras.h"

#include "../dfe/fixtures.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "nfe_model_fixture.h"
#include "qstring_print.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;

// Named, so that the helpers cannot meet their neighbours' in a unity build.
namespace nfe_regras_teste {

using Mudanca = std::function<void(TNFe&, TNFeValidarRegras&, QDateTime&)>;

// The fixture's document made clean for the rules: a numeric code the authority accepts, its access key,
// and for the NFC-e the consumer sale it must be (no IPI or PIS-ST, an in-state CFOP, no freight).
void documentoLimpo(TNFe& n, int modelo) {
    // Every call starts from a newly filled model. For the NF-e the figures the tables rely on are
    // a product of 100 plus IPI of 5, a note total of 105 and a payment of the same amount.
    nfe_teste::preencher(n, 4.00, modelo);
    TDetCollectionItem* d = nfe_teste::itemTotaisEPagamento(n);
    n.Ide.cNF = 20240510;
    if (modelo == 65) {
        n.Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiNFCe;
        n.Transp.modFrete = TDFeModalidadeFrete::mfSemFrete;
        d->Prod.CFOP = QStringLiteral("5102");
        // Assigning fresh objects clears every field of the two taxes. Resetting only the amounts
        // would not do, because a lone cEnq is enough for the NFC-e rules to see an IPI group.
        d->Imposto.IPI = TIPI();
        d->Imposto.PISST = TPISST();
        // Without the IPI of 5 the note is worth 100. Its IPI total, its overall total and its
        // payment move together; leaving any one behind would break a sum or payment rule.
        n.Total.ICMSTot.vIPI = 0;
        n.Total.ICMSTot.vNF = 100;
        n.pag[0]->vPag = 100;
    }
    // Built last, because it is computed from fields set above. Later changes to the document do
    // not rebuild it, and the tables expect no key line for them: an altered cNF or issuer CNPJ
    // gives only its own code.
    n.infNFe.ID =
        QStringLiteral("NFe") + RUVeDFeUtil::GerarChaveAcesso(n.Ide.cUF, n.Ide.dEmi.date(), n.Emit.CNPJCPF,
                                                              n.Ide.serie, n.Ide.nNF, 1, n.Ide.cNF, modelo);
}

// The settings agree with the clean document: production, normal emission, Sao Paulo. Cases that
// test a mismatch, such as 252 for the environment or 226 for the state, change one side
// afterwards.
void configurar(TNFeValidarRegras& v) {
    v.Ambiente = TRUVeTipoAmbiente::taProducao;
    v.tpEmis = 1;
    v.CodigoUF = 35;
    v.UF = QStringLiteral("SP");
}

// The codes of the report's lines, the heading left out.
QStringList codigos(const QString& erros) {
    QStringList r;
    // Skipping empty parts drops the piece after the final line break. For an empty report nothing
    // remains, the loop does not run and the result is an empty list.
    const QStringList linhas = erros.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (int i = 1; i < linhas.size(); ++i)
        r << linhas[i].section(QLatin1Char('-'), 0, 0);
    return r;
}

struct Resultado {
    bool ok;
    QString erros;
};

// One complete run on a document of its own, so cases cannot influence each other. The change is
// applied after the rules object has been built and configured, which lets it alter the document,
// the settings or the clock; the rules work on the same document and see it.
Resultado validar(int modelo, const Mudanca& mudar) {
    TNFe n;
    documentoLimpo(n, modelo);
    TNFeValidarRegras v(n);
    configurar(v);
    // The rules take the current time as an argument. A minute after emission keeps the clean
    // document clear of the late and future limits, and ties the tests to the document's date
    // instead of the machine's clock.
    QDateTime agora = n.Ide.dEmi.addSecs(60);
    // An empty function is allowed and leaves the document clean.
    if (mudar)
        mudar(n, v, agora);
    const bool ok = v.Validar(agora);
    return {ok, v.Erros()};
}

// esperado lists the codes in the order of the report, repeated when a rule fires more than once;
// an empty list means that the document must pass.
struct Caso {
    const char* nome;
    Mudanca mudar;
    QStringList esperado;
};

// The code list must match exactly, so a case also proves that its change triggers no other rule.
// This is why many cases set extra fields that keep neighbouring rules quiet. The return value has
// to agree with the list: true only when no code is expected.
void conferir(int modelo, const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        const Resultado r = validar(modelo, c.mudar);
        EXPECT_EQ(codigos(r.erros), c.esperado) << c.nome << "\n" << r.erros.toStdString();
        EXPECT_EQ(r.ok, c.esperado.isEmpty()) << c.nome;
    }
}

// Refers to the first item, so it needs a document that has one, as those from documentoLimpo do.
TDetCollectionItem& item(TNFe& n) {
    return *n.Det[0];
}
// Gives the document a referenced access key. Return notes use it to avoid 321, the code for a
// return that refers to nothing.
TNFrefCollectionItem* referencia(TNFe& n) {
    TNFrefCollectionItem* r = n.Ide.NFref.Add();
    r->refNFe = QStringLiteral("35240558716523000119550010000000291000000017");
    return r;
}
// Sets all that a contingency emission needs: the type, the justification and a start ten minutes
// before emission. The type alone would give 557, and a start later than the clock would give 558.
void contingencia(TNFe& n, TRUVeTipoEmissao t) {
    n.Ide.tpEmis = t;
    n.Ide.xJust = QStringLiteral("Falha de comunicacao com a autorizadora");
    n.Ide.dhCont = n.Ide.dEmi.addSecs(-600);
}

TEST(NFeValidarRegrasTest, DocumentosLimposPassam) {
    // These runs are the baseline of the tables below: a code found there can be put down to the
    // change made by its case.
    for (int modelo : {55, 65}) {
        const Resultado r = validar(modelo, nullptr);
        EXPECT_TRUE(r.ok) << modelo;
        EXPECT_EQ(r.erros, QString()) << modelo;
    }
}

TEST(NFeValidarRegrasTest, RegrasComuns) {
    // A day in seconds, so that the limit can be tested to the second: exactly 30 days after
    // emission passes and one second more gives 228.
    const qint64 dia = 24 * 60 * 60;
    // Future emission has a margin: 5 minutes ahead passes and 6 minutes gives 703. The numeric
    // code is refused when it equals the note number, is zero, repeats one digit or counts
    // upwards. It is judged as eight digits, so 1234567 stands for 01234567, and the count may
    // wrap from 9 to 0 as in 90123456.
    conferir(
        55,
        {
            {"UF autorizadora", [](TNFe&, TNFeValidarRegras& v, QDateTime&) { v.CodigoUF = 43; }, {"226"}},
            {"30 dias",
             [=](TNFe& n, TNFeValidarRegras&, QDateTime& a) { a = n.Ide.dEmi.addSecs(30 * dia); },
             {}},
            {"30 dias e 1 s",
             [=](TNFe& n, TNFeValidarRegras&, QDateTime& a) { a = n.Ide.dEmi.addSecs(30 * dia + 1); },
             {"228"}},
            {"31 dias",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) { a = n.Ide.dEmi.addDays(31); },
             {"228"}},
            {"versao 3.00",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.infNFe.Versao = 3.00; },
             {"701", "768"}},
            {"5 minutos no futuro",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) { a = n.Ide.dEmi.addSecs(-300); },
             {}},
            {"6 minutos no futuro",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) { a = n.Ide.dEmi.addSecs(-360); },
             {"703"}},
            {"cNF = nNF", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cNF = n.Ide.nNF; }, {"897"}},
            {"cNF repetido", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cNF = 77777777; }, {"897"}},
            {"cNF crescente", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cNF = 12345678; }, {"897"}},
            {"cNF 01234567", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cNF = 1234567; }, {"897"}},
            {"cNF 90123456", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cNF = 90123456; }, {"897"}},
            {"cNF zero", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cNF = 0; }, {"897"}},
        });
}

TEST(NFeValidarRegrasTest, RegrasDaNFe) {
    // The departure date is checked against both the clock and the emission. More than 30 days
    // ahead is 504; 31 days back is 505 and, being earlier than the emission, 506 too; a minute
    // before the emission is 506 alone.
    conferir(
        55,
        {
            {"devolucao sem referencia",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnDevolucao;
                 // Returns are also checked for how they are paid (871 in the payment cases).
                 // Setting no payment leaves the missing reference as the only fault.
                 n.pag[0]->tPag = TDFeFormaPagamento::fpSemPagamento;
             },
             {"321"}},
            {"devolucao com chave no item",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnDevolucao;
                 n.pag[0]->tPag = TDFeFormaPagamento::fpSemPagamento;
                 // A key on the item counts as the reference a return needs, so the 321 of the
                 // case above does not appear although the document itself refers to nothing.
                 item(n).DFeReferenciado.chaveAcesso =
                     QStringLiteral("35240558716523000119550010000000291000000017");
             },
             {}},
            {"saida 31 dias depois",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) { n.Ide.dSaiEnt = a.addDays(31); },
             {"504"}},
            {"saida 31 dias antes",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) { n.Ide.dSaiEnt = a.addDays(-31); },
             {"505", "506"}},
            {"saida antes da emissao",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.dSaiEnt = n.Ide.dEmi.addSecs(-60); },
             {"506"}},
            {"DANFE de NFC-e",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiNFCe;
             },
             {"710"}},
            {"off-line",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { contingencia(n, TRUVeTipoEmissao::teOffLine); },
             {"711"}},
            {"complementar sem referencia",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // A complementary note needs exactly one reference: none gives 254 and two give
                 // 255.
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
             },
             {"254"}},
            {"complementar com duas referencias",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
                 // Both references also carry another CNPJ and another state, yet 255 is the only
                 // code: the content of a reference is compared only when there is exactly one.
                 for (int i = 0; i < 2; ++i) {
                     TNFrefCollectionItem* r = n.Ide.NFref.Add();
                     r->RefNF.CNPJ = QStringLiteral("02536490000170");
                     r->RefNF.nNF = 5;
                     r->RefNF.cUF = 43;
                 }
             },
             {"255"}},
            {"complementar de outro CNPJ",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
                 n.Ide.NFref.Add()->RefNF.CNPJ = QStringLiteral("02536490000170");
             },
             {"269"}},
            {"complementar de produtor de outro CPF",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The reference names the issuer's own CNPJ, so the first comparison is
                 // satisfied. The producer reference beside it carries a different CPF, and that
                 // alone is enough for 269.
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
                 TNFrefCollectionItem* r = n.Ide.NFref.Add();
                 r->RefNF.CNPJ = n.Emit.CNPJCPF;
                 r->RefNFP.CNPJCPF = QStringLiteral("11144477735");
             },
             {"269"}},
            {"complementar de outra UF",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
                 TNFrefCollectionItem* r = n.Ide.NFref.Add();
                 // Using the issuer's CNPJ keeps 269 away, so that only the state is at odds: 43
                 // in the reference against 35 for the issuer.
                 r->RefNF.CNPJ = n.Emit.CNPJCPF;
                 r->RefNF.nNF = 5;
                 r->RefNF.cUF = 43;
             },
             {"678"}},
            {"entrega a domicilio",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.indPres = TDFePresencaComprador::pcEntregaDomicilio;
                 // The fixture's recipient lives outside Sao Paulo. Moving it into the state keeps
                 // 773 out, which an internal sale to another state draws here when it is not made
                 // in person.
                 n.Dest.EnderDest.UF = QStringLiteral("SP");
             },
             {"794"}},
            {"CPF invalido",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The punctuation is accepted; the fault is the last digit, 6 where the check
                 // digit is 5.
                 n.Dest.CNPJCPF = QStringLiteral("111.444.777-36");
             },
             {"237"}},
            {"interestadual sem documento",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.idDest = TDFeDestinoOperacao::doInterestadual;
                 // A single blank counts as no document at all.
                 n.Dest.CNPJCPF = QStringLiteral(" ");
             },
             {"721"}},
            {"estrangeiro nao consumidor final",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // A foreign identification is tied to the final consumer, so both fields are
                 // needed to bring out the conflict.
                 n.Dest.idEstrangeiro = QStringLiteral("AB123");
                 n.Ide.indFinal = TDFeConsumidorFinal::cfNao;
             },
             {"723"}},
            {"sem nome",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.xNome = QStringLiteral("  "); },
             {"724"}},
            {"sem endereco",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.EnderDest.xLgr.clear(); },
             {"726"}},
            {"EX com outro municipio",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.EnderDest.UF = QStringLiteral("ex"); },
             {"509"}},
            {"EX com 9999999",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // For a recipient abroad the municipality must be 9999999; any other gives 509,
                 // and the state is recognised in lower case too. The reverse is not checked: a
                 // national address with 9999999 passes.
                 n.Dest.EnderDest.UF = QStringLiteral("EX");
                 n.Dest.EnderDest.cMun = 9999999;
             },
             {}},
            {"nacional com 9999999",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.EnderDest.cMun = 9999999; },
             {}},
            {"exterior com UF nacional",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.idDest = TDFeDestinoOperacao::doExterior; },
             {"727"}},
            {"interestadual para EX",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.idDest = TDFeDestinoOperacao::doInterestadual;
                 n.Dest.EnderDest.UF = QStringLiteral("EX");
                 // Set so that 509 stays out and only the conflict between an interstate operation
                 // and a foreign address remains.
                 n.Dest.EnderDest.cMun = 9999999;
             },
             {"771"}},
            {"interna para outra UF pela internet",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The state is left alone here: the clean document already pairs an internal
                 // operation with a recipient from outside, which is accepted until the sale is
                 // said to be made over the internet.
                 n.Ide.indPres = TDFePresencaComprador::pcInternet;
             },
             {"773"}},
            {"exterior para contribuinte",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.idDest = TDFeDestinoOperacao::doExterior;
                 n.Dest.EnderDest.UF = QStringLiteral("EX");
                 n.Dest.EnderDest.cMun = 9999999;
                 // Operation, state and municipality all agree on a sale abroad; only the
                 // recipient's status as a taxpayer conflicts with it.
                 n.Dest.indIEDest = TindIEDest::inContribuinte;
             },
             {"790"}},
            {"sem pagamentos", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.pag.Clear(); }, {"769"}},
            {"presencial fora sem referencia",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.indPres = TDFePresencaComprador::pcPresencialForaEstabelecimento;
                 n.Dest.EnderDest.UF = QStringLiteral("SP");
             },
             {"864"}},
            {"interestadual com veiculo e reboque",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.idDest = TDFeDestinoOperacao::doInterestadual;
                 // Vehicle and trailer are both given because the case is about the two sub-groups
                 // appearing in an interstate operation.
                 n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
                 n.Transp.Reboque.Add()->placa = QStringLiteral("XYZ9A87");
             },
             {"868"}},
        });
}

TEST(NFeValidarRegrasTest, RegrasDaCobranca) {
    // Adds one instalment, due a number of days from the emission date; a negative number puts it
    // before the emission. With a value of zero and no invoice net, the sum rule has nothing to
    // object to, so number and date can be tested alone.
    const auto parcela = [](TNFe& n, const char* numero, int dias, double valor) {
        TDupCollectionItem* d = n.Cobr.Dup.Add();
        d->nDup = QString::fromLatin1(numero);
        d->dVenc = n.Ide.dEmi.date().addDays(dias);
        d->vDup = valor;
    };
    conferir(55, {
                     {"desconto maior que o original",
                      [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          n.Cobr.Fat.vOrig = 100;
                          n.Cobr.Fat.vDesc = 101;
                          // The net is arithmetically right, 100 - 101 = -1, which keeps 902 out
                          // and leaves the excessive discount as the only fault.
                          n.Cobr.Fat.vLiq = -1;
                      },
                      {"895"}},
                     {"liquido errado",
                      [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          n.Cobr.Fat.vOrig = 100;
                          // Without a discount the net should equal the original 100.
                          n.Cobr.Fat.vLiq = 90;
                      },
                      {"902"}},
                     {"parcela sem numero",
                      [=](TNFe& n, TNFeValidarRegras&, QDateTime&) { parcela(n, "", 30, 0); },
                      {"857"}},
                     {"vencimento no dia da emissao",
                      [=](TNFe& n, TNFeValidarRegras&, QDateTime&) { parcela(n, "001", 0, 0); },
                      {}},
                     {"vencimento antes da emissao",
                      [=](TNFe& n, TNFeValidarRegras&, QDateTime&) { parcela(n, "001", -1, 0); },
                      {"894", "867"}},
                     {"vencimentos fora de ordem",
                      [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          // Each date is after the emission, so 894 stays out; the second falls
                          // ten days before the first. Due dates may not run backwards, and an
                          // instalment dated before the emission breaks this rule as well, giving
                          // 894 and 867 together.
                          parcela(n, "001", 30, 0);
                          parcela(n, "002", 20, 0);
                      },
                      {"867"}},
                     {"parcelas abaixo do liquido",
                      [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          n.Cobr.Fat.vOrig = 100;
                          n.Cobr.Fat.vLiq = 100;
                          parcela(n, "001", 30, 50);
                          // 50 + 40 = 90 falls short of the net of 100. The invoice itself is
                          // consistent, so 902 does not join in.
                          parcela(n, "002", 60, 40);
                      },
                      {"851"}},
                     {"cobranca de devolucao nao conferida",
                      [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          n.Ide.finNFe = TDFeFinalidadeNFe::fnDevolucao;
                          referencia(n);
                          n.pag[0]->tPag = TDFeFormaPagamento::fpSemPagamento;
                          // An instalment due before the emission would give 894 and 867 on an
                          // ordinary note. On a return no code is expected, because billing is not
                          // examined there. The reference and the absent payment above only
                          // satisfy the other rules for returns.
                          parcela(n, "", -1, 0);
                      },
                      {}},
                 });
}

TEST(NFeValidarRegrasTest, RegrasDaNFCe) {
    // Identifies a carrier, with its name or without. The name decides the outcome in a home
    // delivery: with it the delivery passes, without it 786 is reported.
    const auto transportador = [](TNFe& n, bool comNome) {
        n.Transp.Transporta.CNPJCPF = QStringLiteral("02536490000170");
        if (comNome)
            n.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES LTDA");
    };
    // An NFC-e must reach the authority soon after emission: 600 seconds pass and 660 give 704.
    // Emission in contingency lifts the limit. Clearing the payments gives two codes, 769 for the
    // missing group and 865 because nothing paid is less than the total of 100; the NF-e table
    // expects only 769 for the same change.
    conferir(
        65,
        {
            {"contribuinte",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.indIEDest = TindIEDest::inContribuinte; },
             {"789"}},
            {"10 minutos",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) { a = n.Ide.dEmi.addSecs(600); },
             {}},
            {"11 minutos",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) { a = n.Ide.dEmi.addSecs(660); },
             {"704"}},
            {"11 minutos em contingencia",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) {
                 contingencia(n, TRUVeTipoEmissao::teContingencia);
                 // The same 11 minutes that give 704 in the case above; only the contingency makes
                 // them acceptable.
                 a = n.Ide.dEmi.addSecs(660);
             },
             {}},
            {"com saida",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.dSaiEnt = n.Ide.dEmi; },
             {"705"}},
            {"entrada",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.tpNF = TTipoNFe::tnEntrada; },
             {"706"}},
            {"interestadual",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.idDest = TDFeDestinoOperacao::doInterestadual;
             },
             {"707"}},
            {"DANFE retrato",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
             },
             {"709"}},
            {"SCAN",
             [](TNFe& n, TNFeValidarRegras& v, QDateTime&) {
                 n.Ide.tpEmis = TRUVeTipoEmissao::teSCAN;
                 // The authority's emission type is moved along with the document's. Otherwise the
                 // mismatch between the two would be reported besides the type that is not allowed
                 // for an NFC-e.
                 v.tpEmis = 3;
             },
             {"782"}},
            {"SVC-AN",
             [](TNFe& n, TNFeValidarRegras& v, QDateTime&) {
                 n.Ide.tpEmis = TRUVeTipoEmissao::teSVCAN;
                 // As in the case before, document and authority agree, here on 6, so 570 is
                 // avoided.
                 v.tpEmis = 6;
             },
             {"783"}},
            {"ajuste",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.finNFe = TDFeFinalidadeNFe::fnAjuste; },
             {"715"}},
            {"nao consumidor final",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.indFinal = TDFeConsumidorFinal::cfNao; },
             {"716"}},
            {"internet",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.indPres = TDFePresencaComprador::pcInternet;
             },
             {"717"}},
            {"entrega a domicilio completa",
             [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // Home delivery is what permits freight and a carrier on an NFC-e. Outside it,
                 // the freight mode alone gives 753 and carrier data give 754.
                 n.Ide.indPres = TDFePresencaComprador::pcEntregaDomicilio;
                 n.Transp.modFrete = TDFeModalidadeFrete::mfContaEmitente;
                 transportador(n, true);
             },
             {}},
            {"referencia", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { referencia(n); }, {"708"}},
            {"IE ST",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Emit.IEST = QStringLiteral("123456789"); },
             {"718"}},
            {"entrega sem endereco",
             [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.indPres = TDFePresencaComprador::pcEntregaDomicilio;
                 transportador(n, true);
                 // A blank street counts as missing. The carrier is complete, so the address is
                 // the only thing lacking for the delivery.
                 n.Dest.EnderDest.xLgr = QStringLiteral(" ");
             },
             {"787"}},
            {"IE do destinatario",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.IE = QStringLiteral("0960071003"); },
             {"729"}},
            {"SUFRAMA",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.ISUF = QStringLiteral("100000007"); },
             {"730"}},
            {"frete",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Transp.modFrete = TDFeModalidadeFrete::mfContaDestinatario;
             },
             {"753"}},
            {"transportador so com nome",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // A name and a town are enough for the carrier to count as given; no CNPJ or CPF
                 // is needed to draw 754.
                 n.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES LTDA");
                 n.Transp.Transporta.xMun = QStringLiteral("SAO PAULO");
             },
             {"754"}},
            {"entrega com transportador sem nome",
             [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.indPres = TDFePresencaComprador::pcEntregaDomicilio;
                 transportador(n, false);
             },
             {"786"}},
            {"retencao no transporte",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Transp.retTransp.vServ = 10;
                 n.Transp.retTransp.CFOP = QStringLiteral("5353");
             },
             {"755"}},
            {"veiculo",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
                 n.Transp.veicTransp.UF = QStringLiteral("SP");
             },
             {"756"}},
            {"reboque", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Transp.Reboque.Add(); }, {"757"}},
            {"vagao",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Transp.vagao = QStringLiteral("V1"); },
             {"758"}},
            {"balsa",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Transp.balsa = QStringLiteral("B1"); },
             {"759"}},
            {"cobranca",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // Invoice and instalment are both filled, yet the billing group is refused once,
                 // not once for each part.
                 n.Cobr.Fat.nFat = QStringLiteral("1");
                 n.Cobr.Dup.Add()->nDup = QStringLiteral("001");
             },
             {"760"}},
            {"sem pagamentos",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.pag.Clear(); },
             {"769", "865"}},
            {"compra",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.compra.xPed = QStringLiteral("P1"); },
             {"762"}},
            {"cana",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.cana.safra = QStringLiteral("2024/2025"); },
             {"763"}},
        });
}

TEST(NFeValidarRegrasTest, RegrasGerais) {
    // Municipalities go through two checks: a wrong check digit (3550307 instead of 3550308) and a
    // valid code of another state (4307609, whose leading 43 is not the expected 35). For the
    // issuer's address the second also gives 226, because the state compared with the authority's
    // follows from that code. A missing state registration is reported as missing and as invalid,
    // 229 and 209.
    conferir(
        55,
        {
            {"sem chave", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.infNFe.ID.clear(); }, {"253"}},
            {"digito da chave",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 QString& id = n.infNFe.ID;
                 // Replaces the check digit with the next one, and 9 with 0, so it is always wrong
                 // whatever key the fixture yields.
                 id[id.size() - 1] = QChar(u'0' + (id.back().digitValue() + 1) % 10);
             },
             {"253"}},
            {"fato gerador com digito errado",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cMunFG = 3550307; },
             {"270"}},
            {"fato gerador de outra UF",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cMunFG = 4307609; },
             {"271"}},
            {"SVC sem contingencia",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.tpEmis = TRUVeTipoEmissao::teSVCAN; },
             {"570"}},
            {"normal na SVC", [](TNFe&, TNFeValidarRegras& v, QDateTime&) { v.tpEmis = 7; }, {"713"}},
            {"ambiente",
             [](TNFe&, TNFeValidarRegras& v, QDateTime&) { v.Ambiente = TRUVeTipoAmbiente::taHomologacao; },
             {"252"}},
            {"avulsa em contingencia",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Ide.procEmi = TRUVeProcessoEmissao::peAvulsaFisco;
                 // Uses the full contingency data, so that the only complaint is about a detached
                 // note of the tax office being issued this way.
                 contingencia(n, TRUVeTipoEmissao::teContingencia);
             },
             {"370"}},
            {"justificativa na emissao normal",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.xJust = QStringLiteral("x"); },
             {"556"}},
            {"FS-DA sem justificativa",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.tpEmis = TRUVeTipoEmissao::teFSDA; },
             {"557"}},
            {"contingencia no futuro",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) {
                 contingencia(n, TRUVeTipoEmissao::teContingencia);
                 // Overwrites the start set by the helper, so the two lines must stay in this
                 // order. The time is relative to the clock of the run, one minute after it.
                 n.Ide.dhCont = a.addSecs(60);
             },
             {"558"}},
            {"contingencia antiga",
             [](TNFe& n, TNFeValidarRegras&, QDateTime& a) {
                 contingencia(n, TRUVeTipoEmissao::teContingencia);
                 // 31 days before the clock; the justification from the helper keeps 557 out.
                 n.Ide.dhCont = a.addDays(-31);
             },
             {"569"}},
            {"CNPJ do emitente",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The issuer's own number with its check digit lowered by one. The access key
                 // still holds the right number, and no key line is expected.
                 n.Emit.CNPJCPF = QStringLiteral("58716523000118");
             },
             {"207"}},
            {"municipio do emitente",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Emit.EnderEmit.cMun = 3550307; },
             {"272"}},
            {"municipio do emitente de outra UF",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Emit.EnderEmit.cMun = 4307609; },
             {"226", "273"}},
            {"sem IE", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Emit.IE.clear(); }, {"229", "209"}},
            {"IE invalida",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Emit.IE = QStringLiteral("112006603111"); },
             {"209"}},
            {"CNPJ do destinatario",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The punctuation is removed before the check; the last digit is 1 where 0 would
                 // be right.
                 n.Dest.CNPJCPF = QStringLiteral("02.536.490/0001-71");
             },
             {"208"}},
            {"retirada EX",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Retirada.UF = QStringLiteral("EX");
                 // A domestic municipality with the state EX is reported twice, once because EX
                 // demands its own code and once because the municipality is not in the stated
                 // state.
                 n.Retirada.cMun = 3550308;
             },
             {"513", "277"}},
            {"retirada com digito errado",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Retirada.UF = QStringLiteral("SP");
                 n.Retirada.xMun = QStringLiteral("SAO PAULO");
                 // State and town are filled properly, so the check digit is the only thing at
                 // odds.
                 n.Retirada.cMun = 3550307;
             },
             {"276"}},
            {"retirada em outra UF",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The municipality is valid but lies in SP, so it is the stated state that no
                 // longer fits.
                 n.Retirada.UF = QStringLiteral("RS");
                 n.Retirada.xMun = QStringLiteral("SAO PAULO");
                 n.Retirada.cMun = 3550308;
             },
             {"277"}},
            {"entrega EX",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Entrega.UF = QStringLiteral("EX");
                 // One less than the code reserved for places abroad, which shows that the value
                 // has to match exactly.
                 n.Entrega.cMun = 9999998;
             },
             {"515"}},
            {"entrega com digito errado",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Entrega.UF = QStringLiteral("SP");
                 n.Entrega.xMun = QStringLiteral("SAO PAULO");
                 n.Entrega.cMun = 3550307;
             },
             {"278"}},
            {"entrega em outra UF",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Entrega.UF = QStringLiteral("SP");
                 // The municipality belongs to state 43 while the address says SP.
                 n.Entrega.cMun = 4307609;
             },
             {"279"}},
            {"CNPJ do transportador",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Transp.Transporta.CNPJCPF = QStringLiteral("58716523000118");
             },
             {"542"}},
            {"CPF do transportador",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The length decides the rule: eleven digits are checked as a CPF and give 543,
                 // fourteen as a CNPJ and give 542.
                 n.Transp.Transporta.CNPJCPF = QStringLiteral("11144477736");
             },
             {"543"}},
            {"IE do transportador sem UF",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The number itself is valid for SP, but without a state it cannot be verified,
                 // so 544 follows the 559 for the missing state.
                 n.Transp.Transporta.IE = QStringLiteral("112006603110");
             },
             {"559", "544"}},
            {"IE do transportador invalida",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Transp.Transporta.IE = QStringLiteral("112006603111");
                 n.Transp.Transporta.UF = QStringLiteral("SP");
             },
             {"544"}},
            {"autorizados para download",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The first entry is valid and gives no line. The next has a wrong CPF digit
                 // (325), the third a wrong CNPJ digit (323), and the last has no number and is
                 // treated as a CPF (325). Lines therefore come per entry and in list order.
                 n.autXML.Add()->CNPJCPF = QStringLiteral("11144477735");
                 n.autXML.Add()->CNPJCPF = QStringLiteral("11144477736");
                 n.autXML.Add()->CNPJCPF = QStringLiteral("58716523000118");
                 n.autXML.Add()->CNPJCPF = QString();
             },
             {"325", "323", "325"}},
        });
}

TEST(NFeValidarRegrasTest, RegrasDosItensDaNFCe) {
    // Makes a case that changes only the CFOP. The function it returns keeps the pointer and not
    // the text, which works because the arguments are string literals and live as long as the
    // program.
    const auto cfop = [](const char* c) {
        return [c](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Prod.CFOP = QString::fromLatin1(c); };
    };
    // CFOPs are judged without punctuation, so 5.405 passes; one from outside the state, such as
    // 6102, or one with too few digits gives 725. An import CFOP such as 3102 is refused twice, as
    // not allowed and as a sign of import tax (743). CST 51 likewise draws the general 766 and its
    // own 740.
    conferir(
        65,
        {
            {"CSOSN 102",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The pair of cases 102 and 101 shows that a Simples Nacional code is not refused
                 // as such, but only when it is not among those permitted.
                 item(n).Imposto.ICMS.CSOSN = TCSOSNIcms::csosn102;
             },
             {}},
            {"CSOSN 101",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Imposto.ICMS.CSOSN = TCSOSNIcms::csosn101;
             },
             {"383"}},
            {"CST 10",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.ICMS.CST = TCSTIcms::cst10; },
             {"766"}},
            {"CFOP 5102", cfop("5102"), {}},
            {"CFOP 5.405", cfop("5.405"), {}},
            {"CFOP 6102", cfop("6102"), {"725"}},
            {"CFOP 5", cfop("5"), {"725"}},
            {"CFOP 10", cfop("10"), {"725"}},
            {"CFOP 510", cfop("510"), {"725"}},
            {"CFOP vazio", cfop(""), {"725"}},
            {"fora do total",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // 774 is the rule for the NFC-e; the other four arise because the item drops out
                 // of the sums while the totals still include it.
                 item(n).Prod.IndTot = TDFeIndicadorTotal::itNaoSomaTotalNFe;
             },
             {"774", "531", "532", "564", "610"}},
            {"veiculo",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The chassis alone makes the vehicle group count as given.
                 item(n).Prod.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
             },
             {"736"}},
            {"arma", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Prod.arma.Add(); }, {"738"}},
            {"RECOPI",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Prod.nRECOPI = QStringLiteral("20240510123456789012");
             },
             {"348"}},
            {"CST 51",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.ICMS.CST = TCSTIcms::cst51; },
             {"766", "740"}},
            {"partilha",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.ICMS.CST = TCSTIcms::cstPart90; },
             {"741"}},
            {"IPI",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // No IPI amount is set: the classification code is enough for the group to count
                 // as present.
                 item(n).Imposto.IPI.cEnq = QStringLiteral("999");
             },
             {"742"}},
            {"II", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.II.vBc = 10; }, {"743"}},
            {"CFOP de importacao", cfop("3102"), {"725", "743"}},
            {"PIS-ST",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.PISST.vBc = 10; },
             {"746"}},
            {"COFINS-ST",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.COFINSST.qBCProd = 1; },
             {"749"}},
        });
}

TEST(NFeValidarRegrasTest, RegrasDosItens) {
    // Sets the commercial and the taxable barcode together, since several rules compare one with
    // the other.
    const auto gtins = [](const char* ean, const char* eanTrib) {
        return [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
            item(n).Prod.cEAN = QString::fromLatin1(ean);
            item(n).Prod.cEANTrib = QString::fromLatin1(eanTrib);
        };
    };
    // Fills an item sold as cooking gas with its unit and the three percentages. These must add up
    // to 100: 60 + 30 + 10 passes, 60 + 30 + 9.99 gives 855. The unit must be the kilogram, in
    // either case.
    const auto glp = [](const char* unidade, double pGLP, double pGNn, double pGNi) {
        return [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
            TProd& p = item(n).Prod;
            p.comb.cProdANP = 210203001;
            p.uTrib = QString::fromLatin1(unidade);
            p.comb.pGLP = pGLP;
            p.comb.pGNn = pGNn;
            p.comb.pGNi = pGNi;
        };
    };
    // Adds a batch whose manufacture and expiry are given in days from the emission. Manufacture
    // on the day itself passes and a day later gives 877; expiry before manufacture gives 870.
    const auto lote = [](int fab, int val) {
        return [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
            TRastroCollectionItem* r = item(n).Prod.rastro.Add();
            r->dFab = n.Ide.dEmi.date().addDays(fab);
            r->dVal = n.Ide.dEmi.date().addDays(val);
        };
    };
    // A GTIN needs a right check digit and a prefix outside restricted circulation, for the
    // commercial code (611, 882) and the taxable one (612, 884) alike. If one of them is given the
    // other must be too: 885 and 886 cover the two directions. The words SEM GTIN, in either case,
    // are a valid way to say there is none, but a blank is not and gives 889.
    conferir(55,
             {
                 {"NCM incompleto",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Prod.NCM = QStringLiteral("6109"); },
                  {"777"}},
                 {"ICMS a 0.01 do produto",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      item(n).Imposto.ICMS.vICMS = 12.01;
                      // The total moves with the item, so the sum rules stay satisfied and only
                      // the product of base and rate is tested. That product is 12.00, and a
                      // difference of one cent is tolerated.
                      n.Total.ICMSTot.vICMS = 12.01;
                  },
                  {}},
                 {"ICMS a 0.02 do produto",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      // Two cents away from 12.00, just past the tolerance.
                      item(n).Imposto.ICMS.vICMS = 12.02;
                      n.Total.ICMSTot.vICMS = 12.02;
                  },
                  {"528"}},
                 {"ICMS de complementar nao conferido",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      n.Ide.finNFe = TDFeFinalidadeNFe::fnComplementar;
                      // The reference to the issuer's own CNPJ satisfies the rules for
                      // complementary notes. The ICMS of 13 is a whole unit off and passes,
                      // because the product is not checked for such notes.
                      n.Ide.NFref.Add()->RefNF.CNPJ = n.Emit.CNPJCPF;
                      item(n).Imposto.ICMS.vICMS = 13;
                      n.Total.ICMSTot.vICMS = 13;
                  },
                  {}},
                 {"SUFRAMA sem inscricao",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      // Only the reason for the exemption is set; the recipient has no SUFRAMA
                      // registration to support it.
                      item(n).Imposto.ICMS.motDesICMS = TDFeMotivoDesoneracaoICMS::mdiSuframa;
                  },
                  {"625"}},
                 {"ISSQN sem IM",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.ISSQN.vBC = 10; },
                  {"530"}},
                 {"municipio do ISSQN",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      // The municipal registration is supplied so that 530 does not appear beside
                      // the faulty municipality.
                      n.Emit.IM = QStringLiteral("12345");
                      item(n).Imposto.ISSQN.cMunFG = 3550307;
                  },
                  {"287"}},
                 {"GTINs validos", gtins("7891000315507", "7891234567895"), {}},
                 {"GTIN com digito errado", gtins("7891000315508", "7891000315507"), {"611"}},
                 {"GTIN de circulacao restrita", gtins("2000000000008", "7891000315507"), {"882"}},
                 {"GTIN sem o tributavel", gtins("7891000315507", "SEM GTIN"), {"885"}},
                 {"tributavel com digito errado", gtins("7891000315507", "7891000315508"), {"612"}},
                 {"tributavel de circulacao restrita", gtins("7891000315507", "2000000000008"), {"884"}},
                 {"tributavel sem o GTIN", gtins("sem gtin", "7891000315507"), {"886"}},
                 {"sem GTIN", gtins(" ", "SEM GTIN"), {"889"}},
                 {"escala nao relevante",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      item(n).Prod.indEscala = TDFeIndEscala::ieNaoRelevante;
                  },
                  {"879"}},
                 {"CNPJ do fabricante",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      item(n).Prod.CNPJFab = QStringLiteral("58716523000118");
                  },
                  {"489"}},
                 {"GLP 60/30/10 em KG", glp("kg", 60, 30, 10), {}},
                 {"GLP 60/30/10 em UN", glp("UN", 60, 30, 10), {"854"}},
                 {"GLP 60/30/9.99", glp("KG", 60, 30, 9.99), {"855"}},
                 {"percentual de GLP em gasolina",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      item(n).Prod.comb.cProdANP = 320102001;
                      // Even a very small gas percentage is refused when the product is not
                      // cooking gas.
                      item(n).Prod.comb.pGNi = 0.0001;
                  },
                  {"461"}},
                 {"fabricado no dia da emissao", lote(0, 10), {}},
                 {"fabricado depois da emissao", lote(1, 10), {"877"}},
                 {"validade antes da fabricacao", lote(-10, -11), {"870"}},
                 {"medicamento sem lote",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      // No batch is added, and a medicine requires one. The two cases after this
                      // show what lifts the demand: a sale over the internet, or a batch.
                      item(n).Prod.med.Add()->cProdANVISA = QStringLiteral("1234567890123");
                  },
                  {"873"}},
                 {"medicamento pela internet",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      item(n).Prod.med.Add()->cProdANVISA = QStringLiteral("1234567890123");
                      n.Ide.indPres = TDFePresencaComprador::pcInternet;
                      // An internet sale to another state would give 773 for this internal
                      // operation, so the recipient is moved into SP.
                      n.Dest.EnderDest.UF = QStringLiteral("SP");
                  },
                  {}},
                 {"medicamento com lote",
                  [=](TNFe& n, TNFeValidarRegras& v, QDateTime& a) {
                      item(n).Prod.med.Add()->cProdANVISA = QStringLiteral("1234567890123");
                      // lote returns a function of the same form as the cases, so it can be called
                      // here to add the batch to a document that already has the medicine.
                      lote(-10, 300)(n, v, a);
                  },
                  {}},
                 {"interestadual para a propria UF",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      n.Ide.idDest = TDFeDestinoOperacao::doInterestadual;
                      n.Dest.EnderDest.UF = QStringLiteral("SP");
                      // Recipient and delivery are both in the issuer's state, which contradicts
                      // an interstate operation. The lower case shows that states are compared
                      // without regard to case.
                      n.Entrega.UF = QStringLiteral("sp");
                  },
                  {"772"}},
                 {"interestadual com combustivel consumido fora",
                  [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                      n.Ide.idDest = TDFeDestinoOperacao::doInterestadual;
                      n.Dest.EnderDest.UF = QStringLiteral("SP");
                      n.Entrega.UF = QStringLiteral("SP");
                      // Same addresses as the case before; fuel consumed in another state is what
                      // makes the interstate operation acceptable.
                      item(n).Prod.comb.UFcons = QStringLiteral("RJ");
                  },
                  {}},
             });
}

TEST(NFeValidarRegrasTest, SomasDosItensETotalDaNota) {
    // The note total is held against the items' own freight: a wrong vFrete in the totals gives
    // 535 alone, without 610. A change in the item, such as a returned IPI of 1, upsets both its
    // own total and the note total, giving 863 and 610.
    conferir(
        55,
        {
            {"fora do total",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // The totals still include the item, so the ICMS base, the ICMS, the products and
                 // the note total all disagree with the sums.
                 item(n).Prod.IndTot = TDFeIndicadorTotal::itNaoSomaTotalNFe;
             },
             {"531", "532", "564", "610"}},
            {"fora do total com frete, desconto, IPI, PIS, COFINS e tributos",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 TDetCollectionItem& d = item(n);
                 TICMSTot& t = n.Total.ICMSTot;
                 // Leaving the total affects only the product value, the ICMS base and the ICMS.
                 // Freight, discount, approximate taxes, IPI, PIS and COFINS of the item go on
                 // counting, which is why the last two totals are not touched here.
                 d.Prod.IndTot = TDFeIndicadorTotal::itNaoSomaTotalNFe;
                 d.Prod.vFrete = 7;
                 d.Prod.vDesc = 2;
                 d.Imposto.vTotTrib = 20;
                 t.vBC = 0;
                 t.vICMS = 0;
                 t.vProd = 0;
                 t.vFrete = 7;
                 t.vDesc = 2;
                 t.vTotTrib = 20;
                 t.vNF = 10; // IPI 5 + freight 7 - discount 2
                 n.pag[0]->vPag = 10;
             },
             {}},
            {"servico",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // This NCM marks the item as a service. Its value then belongs in vServ and its
                 // PIS and COFINS in the ISSQN totals instead of the ICMS totals. The note total
                 // stays at 105: 100 of service plus IPI of 5. The next case changes the NCM alone
                 // and lists the six codes that follow when the totals do not move with it.
                 item(n).Prod.NCM = QStringLiteral("00");
                 TICMSTot& t = n.Total.ICMSTot;
                 t.vProd = 0;
                 t.vPIS = 0;
                 t.vCOFINS = 0;
                 n.Total.ISSQNtot.vPIS = 1.65;
                 n.Total.ISSQNtot.vCOFINS = 7.6;
                 n.Total.ISSQNtot.vServ = 100;
             },
             {}},
            {"servico somado como ICMS",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Prod.NCM = QStringLiteral("00"); },
             {"564", "602", "603", "608", "609", "610"}},
            {"servico em nota de ajuste",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 // In an adjustment note only PIS and COFINS move to the ISSQN totals. The product
                 // total keeps its 100, vServ is not filled, and still neither 564 nor 610 is
                 // expected.
                 n.Ide.finNFe = TDFeFinalidadeNFe::fnAjuste;
                 item(n).Prod.NCM = QStringLiteral("00");
                 n.Total.ICMSTot.vPIS = 0;
                 n.Total.ICMSTot.vCOFINS = 0;
                 n.Total.ISSQNtot.vPIS = 1.65;
                 n.Total.ISSQNtot.vCOFINS = 7.6;
             },
             {}},
            {"desoneracao deduzida",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Imposto.ICMS.vICMSDeson = 10;
                 n.Total.ICMSTot.vICMSDeson = 10;
                 // 105 less the exempted 10. The next case keeps 105 with the same exemption and
                 // passes too, so both ways of totalling are accepted.
                 n.Total.ICMSTot.vNF = 95;
                 n.pag[0]->vPag = 95;
             },
             {}},
            {"desoneracao nao deduzida",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Imposto.ICMS.vICMSDeson = 10;
                 n.Total.ICMSTot.vICMSDeson = 10;
             },
             {}},
            {"desoneracao pela metade",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Imposto.ICMS.vICMSDeson = 10;
                 n.Total.ICMSTot.vICMSDeson = 10;
                 // 100 is neither 105 nor 95, which shows that the two accepted totals are fixed
                 // values and not the ends of a range.
                 n.Total.ICMSTot.vNF = 100;
                 n.pag[0]->vPag = 100;
             },
             {"610"}},
            {"total a 0.009",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Total.ICMSTot.vNF = 105.009;
                 // The payment follows the total; if it stayed at 105 or went higher by itself,
                 // the case would no longer test the note total alone. A difference of 0.009 is
                 // tolerated here, while the next case shows that 0.01 is not.
                 n.pag[0]->vPag = 105.009;
             },
             {}},
            {"total a 0.01",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 n.Total.ICMSTot.vNF = 105.01;
                 n.pag[0]->vPag = 105.01;
             },
             {"610"}},
            {"importacao",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Prod.CFOP = QStringLiteral("3102");
                 // Far from any sum of the items, yet accepted: with an import CFOP the note total
                 // is not compared with the items.
                 n.Total.ICMSTot.vNF = 999;
                 n.pag[0]->vPag = 999;
             },
             {}},
            {"faturamento direto sem o ICMS-ST",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 TDetCollectionItem& d = item(n);
                 d.Prod.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
                 d.Prod.veicProd.tpOP = TDFeTipoOperacao::toFaturamentoDireto;
                 d.Imposto.ICMS.vBCST = 100;
                 d.Imposto.ICMS.vICMSST = 20;
                 n.Total.ICMSTot.vBCST = 100;
                 // The substitution tax of 20 is declared in the item and in the totals, but the
                 // note total stays at 105. Direct billing of a vehicle allows this; the next case
                 // has the same tax on an ordinary sale, where the total should be 125, and gets
                 // 610.
                 n.Total.ICMSTot.vST = 20;
             },
             {}},
            {"venda com ICMS-ST fora do total",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Imposto.ICMS.vBCST = 100;
                 item(n).Imposto.ICMS.vICMSST = 20;
                 n.Total.ICMSTot.vBCST = 100;
                 n.Total.ICMSTot.vST = 20;
             },
             {"610"}},
            {"PIS-ST que compoe o total",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                 item(n).Imposto.PISST.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
                 // The flag adds the PIS-ST of 1 to the note, hence 105 + 1 = 106. Without the
                 // flag the clean document has the same tax and a total of 105.
                 n.Total.ICMSTot.vNF = 106;
                 n.pag[0]->vPag = 106;
             },
             {}},
            {"tributos aproximados",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).Imposto.vTotTrib = 10; },
             {"685"}},
            {"frete", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Total.ICMSTot.vFrete = 1; }, {"535"}},
            {"FCP ST", [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Total.ICMSTot.vFCPST = 1; }, {"862"}},
            {"IPI devolvido",
             [](TNFe& n, TNFeValidarRegras&, QDateTime&) { item(n).vIPIDevol = 1; },
             {"863", "610"}},
        });
}

TEST(NFeValidarRegrasTest, RegrasDosPagamentos) {
    // Sets the amount paid and the change given. Against the total of 105, 115 with change of 10
    // is right, 115 without change gives 866 and 115 with change of 5 gives 869. Paying 100 passes
    // on an NF-e.
    const auto pagamentos = [](double total, double troco) {
        return [=](TNFe& n, TNFeValidarRegras&, QDateTime&) {
            n.pag[0]->vPag = total;
            n.pag.vTroco = troco;
        };
    };
    conferir(55, {
                     {"pagamentos acima sem troco", pagamentos(115, 0), {"866"}},
                     {"troco certo", pagamentos(115, 10), {}},
                     {"troco errado", pagamentos(115, 5), {"869"}},
                     {"pagamentos abaixo na NF-e", pagamentos(100, 0), {}},
                     {"devolucao com dois cartoes",
                      [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          n.Ide.finNFe = TDFeFinalidadeNFe::fnDevolucao;
                          // Satisfies the demand for a reference, so that only the forms of
                          // payment are left to object to.
                          referencia(n);
                          n.pag[0]->tPag = TDFeFormaPagamento::fpCartaoCredito;
                          n.pag[0]->vPag = 50;
                          TpagCollectionItem* p = n.pag.Add();
                          p->tPag = TDFeFormaPagamento::fpCartaoDebito;
                          // 50 + 55 = 105 matches the total, so the amounts are in order; 871 is
                          // reported once for each card.
                          p->vPag = 55;
                      },
                      {"871", "871"}},
                 });
    // The NFC-e total is 100. Unlike an NF-e, it may not be paid in part, so 90 gives 865.
    conferir(65, {
                     {"sem pagamento",
                      [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          n.pag[0]->tPag = TDFeFormaPagamento::fpSemPagamento;
                      },
                      {"899"}},
                     {"pagamentos abaixo", pagamentos(90, 0), {"865"}},
                     {"layout 3.10 com pagamentos abaixo",
                      [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
                          // The same shortfall of 10 is reported under another code in layout
                          // 3.10: 767 takes the place of 865.
                          n.infNFe.Versao = 3.10;
                          n.pag[0]->vPag = 90;
                      },
                      {"767"}},
                 });
}

TEST(NFeValidarRegrasTest, TextosDoRelatorio) {
    // Unlike the tables above, these cases pin down the wording. Each document has a single fault,
    // so the report is the heading plus one line.
    struct Texto {
        int modelo;
        Mudanca mudar;
        const char* linha;
    };
    const Texto casos[] = {
        {55, [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.cNF = n.Ide.nNF; },
         "897-Rejeição: Código numérico em formato inválido "},
        {55, [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Emit.IE = QStringLiteral("112006603111"); },
         "209-Rejeição: IE do emitente inválida "},
        {65, [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.idDest = TDFeDestinoOperacao::doExterior; },
         "707-NFC-e para operação interestadual ou com o exterior"},
        {55, [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.dhCont = n.Ide.dEmi; },
         "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"},
        {55, [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.tpEmis = TRUVeTipoEmissao::teContingencia; },
         "557-A Justificativa de entrada em contingência deve ser informada"},
        {65,
         [](TNFe& n, TNFeValidarRegras&, QDateTime&) {
             // Rules about items end their line with the item number in brackets. Setting it to 7
             // shows that the number comes from the item itself and not from its position in the
             // list.
             item(n).Prod.nItem = 7;
             item(n).Imposto.ICMS.CSOSN = TCSOSNIcms::csosn201;
         },
         "383-Rejeição: NFC-e Item com CSOSN indevido [nItem: 7]"},
        {65, [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Ide.finNFe = TDFeFinalidadeNFe::fnCredito; },
         "715-Rejeição: Rejeição: NFC-e com finalidade inválida"},
        {55, [](TNFe& n, TNFeValidarRegras&, QDateTime&) { n.Dest.EnderDest.UF = QStringLiteral("EX"); },
         "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"},
    };
    for (const Texto& c : casos) {
        const Resultado r = validar(c.modelo, c.mudar);
        // The whole report is compared, including spaces at the end of a message and the final
        // line break. The 30 in the heading is the number of the fixture's note.
        EXPECT_EQ(r.erros, QStringLiteral("Erro(s) nas Regras de negócios da NF-e: 30\r\n") +
                               QString::fromUtf8(c.linha) + QStringLiteral("\r\n"));
    }
}

TEST(NFeValidarRegrasTest, VariasFaltasNaOrdemDasTabelas) {
    // The faults are spread over settings, identification, issuer, item, totals and payment. The
    // report must follow the order of the rule tables, whatever the order in which the faults were
    // made here.
    const Resultado r = validar(55, [](TNFe& n, TNFeValidarRegras& v, QDateTime&) {
        v.CodigoUF = 43;
        // Changes the heading only; the access key keeps the old number and no line is expected
        // for that.
        n.Ide.nNF = 4711;
        n.Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiNFCe;
        n.Emit.IE = QStringLiteral("112006603111");
        item(n).Prod.NCM = QStringLiteral("6109");
        item(n).Prod.nItem = 3;
        n.Total.ICMSTot.vFrete = 1;
        // 200 paid against a total of 105 with no change given, which is the last line of the
        // report.
        n.pag[0]->vPag = 200;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erros,
              QStringLiteral("Erro(s) nas Regras de negócios da NF-e: 4711\r\n"
                             "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\r\n"
                             "710-Rejeição: NF-e com formato de DANFE inválido\r\n"
                             "209-Rejeição: IE do emitente inválida \r\n"
                             "777-Rejeição: Obrigatória a informação do NCM completo [nItem: 3]\r\n"
                             "535-Rejeição: Total do Frete difere do somatório dos itens\r\n"
                             "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados "
                             "for maior que o total da nota\r\n"));

    // A second run starts from an empty report; a document without items or groups runs through.
    TNFe vazio;
    // Nothing is configured and the model has no items, payments or addresses, so every rule has
    // to cope with empty groups and lists.
    TNFeValidarRegras v(vazio);
    EXPECT_FALSE(v.Validar(QDateTime::currentDateTime()));
    EXPECT_FALSE(v.Validar(QDateTime::currentDateTime()));
    // Two runs but one heading: Validar clears the previous report instead of adding to it.
    EXPECT_EQ(v.Erros().count(QStringLiteral("Erro(s) nas Regras")), 1);
    EXPECT_TRUE(codigos(v.Erros()).contains("701"));
}

TEST(NFeValidarRegrasTest, DocumentosAutorizadosNaoTemFaltasDeTotaisOuPagamentos) {
    // The codes of the rules on totals and payments. Other rules may still object to these
    // documents, since only part of the settings is supplied, so the result of Validar is not used
    // and the codes are looked up one by one.
    const QStringList totaisEPagamentos = {
        "531", "532", "795", "533", "534", "564", "535", "536", "537", "601", "538", "602", "603", "604",
        "608", "609", "861", "862", "859", "863", "610", "685", "767", "899", "865", "866", "869", "871"};
    for (const char* nome : {"2017protocoled.xml", "nfe_4.0.xml", "nfe_layout4_com_prot.xml"}) {
        QFile f(nfeFixture(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        TNFe n;
        TNFeXmlReader leitor(&n);
        leitor.Arquivo = f.readAll();
        ASSERT_TRUE(leitor.LerXml()) << nome;
        // Makes sure that the file really holds an authorised note, as the test draws its
        // conclusion from that.
        ASSERT_EQ(n.procNFe().cStat, 100) << nome;
        // The date of receipt serves as the clock below; an invalid one would make the time rules
        // meaningless.
        ASSERT_TRUE(n.procNFe().dhRecbto.isValid()) << nome;
        TNFeValidarRegras v(n);
        // Environment and state are taken from the document itself, so that it is judged as the
        // authority that received it would have done.
        v.Ambiente = n.Ide.tpAmb;
        v.CodigoUF = n.Ide.cUF;
        v.Validar(n.procNFe().dhRecbto);
        for (const QString& c : codigos(v.Erros()))
            EXPECT_FALSE(totaisEPagamentos.contains(c)) << nome << "\n" << v.Erros().toStdString();
        // With the receipt as the clock, the note cannot be late; running against today's date
        // would report 228 for any old document.
        EXPECT_FALSE(codigos(v.Erros()).contains("228")) << nome;
    }
}

TEST(NFeValidarRegrasTest, ListaDeDocumentos) {
    TRUVeNFe componente;
    TConfiguracoesNFe& c = componente.Configuracoes();
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    // A fixed offset makes the current time used by the list independent of the time zone set on
    // the machine.
    c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    TNotasFiscais& lista = componente.NotasFiscais();

    // Starts with some text to show that the list clears the argument. A list without documents
    // counts as valid.
    QString erros = QStringLiteral("anterior");
    EXPECT_TRUE(lista.ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros, QString());

    // Emitted a minute ago in the configured zone; the document is otherwise clean.
    const QDateTime agora = RUVeDFeUtil::DataHoraAtualTimeZone(componente);
    // Appends a clean note and returns a pointer to it. The pointers are used again after further
    // notes have been added, so the tests rely on their staying valid while the list grows.
    const auto adicionar = [&](int cUFAutorizadora) {
        NotaFiscal* nf = lista.Add();
        documentoLimpo(nf->NFe(), 55);
        // Set after the note has been built, because the list takes the time itself and the
        // fixture's emission date would be far too old for it. The access key still carries the
        // old date, which the rules do not report.
        nf->NFe().Ide.dEmi = agora.addSecs(-60);
        nf->NFe().Ide.tpAmb = TRUVeTipoAmbiente::taProducao;
        // The argument only selects the variant: anything other than 35 moves the issuer's
        // municipality to another state, which leads to 226 and 273.
        if (cUFAutorizadora != 35)
            nf->NFe().Emit.EnderEmit.cMun = 4307609;
        return nf;
    };
    NotaFiscal* limpa = adicionar(35);
    EXPECT_TRUE(limpa->ValidarRegrasdeNegocios()) << limpa->ErroRegrasdeNegocios().toStdString();
    EXPECT_EQ(limpa->ErroRegrasdeNegocios(), QString());

    // Two notes with the same number and the same fault, whose reports are therefore identical to
    // the letter.
    NotaFiscal* a = adicionar(43);
    NotaFiscal* b = adicionar(43);
    NotaFiscal* outra = adicionar(35);
    // The number appears in the heading, which sets this report apart from the other two.
    outra->NFe().Ide.nNF = 31;
    outra->NFe().Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiNFCe;
    EXPECT_FALSE(lista.ValidarRegrasdeNegocios(erros));
    const QString relatorioA =
        QStringLiteral("Erro(s) nas Regras de negócios da NF-e: 30\r\n"
                       "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\r\n"
                       "273-Rejeição: Código Município do Emitente: difere da UF do emitente\r\n");
    const QString relatorioOutra = QStringLiteral("Erro(s) nas Regras de negócios da NF-e: 31\r\n"
                                                  "710-Rejeição: NF-e com formato de DANFE inválido\r\n");
    EXPECT_EQ(a->ErroRegrasdeNegocios(), relatorioA);
    EXPECT_EQ(b->ErroRegrasdeNegocios(), relatorioA);
    EXPECT_EQ(outra->ErroRegrasdeNegocios(), relatorioOutra);
    // The clean note goes through the run with the others and keeps an empty report: faults are
    // stored per note.
    EXPECT_EQ(limpa->ErroRegrasdeNegocios(), QString());
    // The list joins the reports in the order of the notes and puts an extra line break after
    // each. The text shared by a and b appears once, and the clean note adds nothing.
    EXPECT_EQ(erros, relatorioA + "\r\n" + relatorioOutra + "\r\n");

    // The settings reach the rules: another environment is refused for every document.
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // This note passed before with the same content. The settings are read anew at each run, so
    // changing the component is enough to have it refused.
    EXPECT_FALSE(limpa->ValidarRegrasdeNegocios());
    EXPECT_TRUE(codigos(limpa->ErroRegrasdeNegocios()).contains("252"));
}

} // namespace nfe_regras_teste
