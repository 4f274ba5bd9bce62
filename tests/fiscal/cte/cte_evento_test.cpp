// CT-e event requests: the model's derived values and descriptions, the request of every type the program
// sends against its golden file (byte for byte; signed with the test certificate, valid for eventoCTe and for
// the detail's own schema), the writer's rules in one table, and the file names.

#include "cte_evento_teste.h"

#include <ctime>
#include <functional>
#include <gtest/gtest.h>

namespace cte_evento_pedido {

using namespace cte_evento;

TEST(CTeEventoModelo, OrgaoTiposEDescricoes) {
    // The three texts go to different checks: codigo is the event's numeric code, curta is what
    // DescEvento gives for an event of that type, and longa is what the static DescricaoTipoEvento
    // gives. A null codigo skips the code checks, so such a row pins only the two descriptions.
    struct Tipo {
        E tipo;
        const char* codigo;
        const char* curta;
        const char* longa;
    };
    // A code and a description are independent: 510630 has a code that reads back to its type, yet
    // its short text is empty and its long one is "Não Definido". The short texts carry no accents
    // even where the long ones do.
    const Tipo tipos[] = {
        {E::teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
        {E::teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DO CT-e"},
        {E::teEPEC, "110113", "EPEC", "EPEC"},
        {E::teMultiModal, "110160", "Registro Multimodal", "REGISTRO MULTIMODAL"},
        {E::teGTV, "110170", "Informacoes da GTV", "Informações da GTV"},
        {E::teComprEntrega, "110180", "Comprovante de Entrega do CT-e", "Comprovante de Entrega do CT-e"},
        {E::teCancComprEntrega, "110181", "Cancelamento do Comprovante de Entrega do CT-e",
         "Cancelamento do Comprovante de Entrega do CT-e"},
        {E::tePrestDesacordo, "610110", "Prestacao do Servico em Desacordo",
         "Prestação do Serviço em Desacordo"},
        {E::teCancPrestDesacordo, "610111", "Cancelamento Prestacao do Servico em Desacordo",
         "Cancelamento Prestacao do Servico em Desacordo"},
        {E::teInsucessoEntregaCTe, "110190", "Insucesso na Entrega do CT-e", "Insucesso na Entrega do CT-e"},
        {E::teCancInsucessoEntregaCTe, "110191", "Cancelamento do Insucesso de Entrega do CT-e",
         "Cancelamento do Insucesso de Entrega do CT-e"},
        {E::teMDFeAutorizado2, "310610", "MDF-e Autorizado", "MDF-e Autorizado"},
        {E::teMDFeCancelado2, "310611", "MDF-e Cancelado", "MDF-e Cancelado"},
        {E::teRegistroPassagemMDFe, "510630", "", "Não Definido"},
        {E::teNaoMapeado, "-99999", "", "Não Definido"},
        // Types the CT-e does not send keep the texts of the common list.
        {E::teManifDestDesconhecimento, nullptr, "Desconhecimento da Operacao",
         "DESCONHECIMENTO DA OPERAÇÃO"},
        {E::teAutCteComplementar, nullptr, "Autorizado CTe Complemetnar", "Autorizado CTe Complementar"},
        {E::teautorizadoServMultimodal, nullptr, "Autorizado Servico Vinculado Multimodal",
         "Autorizado Servico Vinculado Multimodal"},
        {E::teEncerramentoFisco, nullptr, "", "Não Definido"},
    };
    for (const Tipo& t : tipos) {
        TInfEvento i;
        i.tpEvento = t.tipo;
        // The guard also keeps the null pointer from becoming an empty expected code.
        if (t.codigo) {
            EXPECT_EQ(i.TipoEvento(), QString::fromLatin1(t.codigo)) << t.curta;
            bool ok = false;
            // Reading the code back gives the type (the unmapped one has no code of its own).
            if (t.tipo != E::teNaoMapeado)
                EXPECT_EQ(RUVeCTeConversao::StrToTpEventoCTe(ok, QString::fromLatin1(t.codigo)), t.tipo);
        }
        // Both descriptions are decoded as UTF-8 because the long ones hold accented letters;
        // fromLatin1, used for the codes, would split each of those letters into two characters.
        EXPECT_EQ(i.DescEvento(), QString::fromUtf8(t.curta)) << t.curta;
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(t.tipo), QString::fromUtf8(t.longa)) << t.curta;
    }

    struct Orgao {
        int guardado;
        const char* chave;
        int esperado;
    };
    // A stored authority wins over the key: 91 stays 91 although the key starts with 35. With 0
    // stored, the first two digits of the key are used, so 3526... gives 35. An empty key, a
    // single digit or letters in those positions give 0 instead of failing.
    const Orgao orgaos[] = {{0, "35260411222333000181570010000001231123456780", 35},
                            {91, "35260411222333000181570010000001231123456780", 91},
                            {0, "", 0},
                            {0, "3", 0},
                            {0, "XX26", 0}};
    for (const Orgao& o : orgaos) {
        TInfEvento i;
        i.SetcOrgao(o.guardado);
        i.chCTe = QString::fromLatin1(o.chave);
        EXPECT_EQ(i.cOrgao(), o.esperado) << o.chave;
    }

    TDetEvento d;
    EXPECT_TRUE(d.xCondUso().isEmpty());
    // The setter's text never reaches the getter: after any non-empty text the getter returns the
    // fixed xCondUsoCCe, while an untouched detail returns an empty text.
    d.SetxCondUso(QStringLiteral("qualquer texto"));
    EXPECT_EQ(d.xCondUso(), xCondUsoCCe);
    // These two fragments pin the joints between the clauses, where no space follows the
    // semicolon. An edit that tidies the spacing would change the text sent.
    EXPECT_TRUE(xCondUsoCCe.contains(QStringLiteral("prestacao;II - a correcao")));
    EXPECT_TRUE(xCondUsoCCe.contains(QStringLiteral("destinatario;III - a data")));

    // A fresh event starts in the production environment with the unmapped type, so code that
    // builds one has to set both when it wants anything else. The three counts can be added up
    // because none is negative: a sum of 0 means that each list is empty.
    const TInfEvento novo;
    EXPECT_EQ(novo.nSeqEvento, 0);
    EXPECT_EQ(novo.tpAmb, TRUVeTipoAmbiente::taProducao);
    EXPECT_EQ(novo.tpEvento, E::teNaoMapeado);
    EXPECT_EQ(novo.detEvento.infCorrecao.Count() + novo.detEvento.infGTV.Count() +
                  novo.detEvento.infEntrega.Count(),
              0);
}

// One row is one test. The file name is relative to the eventos/ folder and also supplies the
// test's name, montar fills an empty request, and versao picks both the layout written and the
// schema package.
struct Golden {
    const char* arquivo;
    void (*montar)(TEventoCTe&);
    const char* versao;
    // The detail's own schema, when the package of that version has one.
    const char* esquemaDetalhe;
};

// Schema file names are appended directly to these prefixes, so the closing slash is part of the
// value.
const char* const Pl400 = "cte/PL_CTe_400/";
const char* const Pl300 = "cte/PL_CTe_300a_NT2022.001/";

// File names must stay distinct even after their dots become underscores, since the test framework
// refuses two parameters with the same name. The same builder may appear under several versions,
// as epec does with 4.00, 3.00 and 2.00.
const Golden goldens[] = {
    {"cancelamento_v4.00.xml", cancelamento, "4.00", "evCancCTe_v4.00.xsd"},
    {"cancelamento_v3.00.xml", cancelamento, "3.00", "evCancCTe_v3.00.xsd"},
    {"carta_correcao_v4.00.xml", cartaCorrecao, "4.00", "evCCeCTe_v4.00.xsd"},
    {"epec_v4.00.xml", epec, "4.00", "evEPECCTe_v4.00.xsd"},
    {"epec_v3.00.xml", epec, "3.00", "evEPECCTe_v3.00.xsd"},
    {"epec_v2.00.xml", epec, "2.00", nullptr},
    {"multimodal_v4.00.xml", multimodal, "4.00", "evRegMultimodal_v4.00.xsd"},
    {"desacordo_v4.00.xml", desacordo, "4.00", "evPrestDesacordo_v4.00.xsd"},
    {"cancelamento_desacordo_v4.00.xml", cancelamentoDesacordo, "4.00", "evCancPrestDesacordo_v4.00.xsd"},
    {"gtv_v4.00.xml", gtv, "4.00", "evGTV_v4.00.xsd"},
    {"comprovante_entrega_v4.00.xml", comprovante, "4.00", "evCECTe_v4.00.xsd"},
    {"cancelamento_comprovante_v4.00.xml", cancelamentoComprovante, "4.00", "evCancCECTe_v4.00.xsd"},
    {"insucesso_entrega_v4.00.xml", insucesso, "4.00", "evIECTe_v4.00.xsd"},
    {"cancelamento_insucesso_v4.00.xml", cancelamentoInsucesso, "4.00", "evCancIECTe_v4.00.xsd"},
};

// The detail group cut out of detEvento as a document of its own, as the detail's schema takes it.
QByteArray detalhe(const QString& xml) {
    // The space in the search text means that the opening tag must carry an attribute; it is the
    // detail's container and is not itself part of the result.
    const qsizetype abre = xml.indexOf(QStringLiteral("<detEvento "));
    // This is the position just after the container's opening tag, where the detail group begins.
    const qsizetype de = xml.indexOf(QLatin1Char('>'), abre) + 1;
    QString g = xml.mid(de, xml.indexOf(QStringLiteral("</detEvento>")) - de);
    // Inside the full request the group inherits the default namespace from its ancestors. Cut
    // out, it would have none and its schema would not recognise it, so the declaration goes in
    // before the first closing bracket, which ends the group's own opening tag. That tag must
    // therefore not declare a default namespace already, or the attribute would appear twice.
    g.insert(g.indexOf(QLatin1Char('>')), QStringLiteral(" xmlns=\"%1\"").arg(cte_teste::Ns));
    return g.toUtf8();
}

class CTeEventoGolden : public testing::TestWithParam<Golden> {};

// The unsigned request is compared with the golden file first; only then is the same event given a
// signature reference, written again, signed and validated. The golden files thus hold no
// signature, and the comparison does not depend on the certificate.
TEST_P(CTeEventoGolden, EscritoIgualAoArquivoAssinadoEValido) {
    const Golden& g = GetParam();
    TEventoCTe e;
    g.montar(e);
    const QString versao = QString::fromLatin1(g.versao);
    const QString xml = escrever(e, versao);
    cte_teste::conferirGolden(
        (QStringLiteral("eventos/") + QString::fromLatin1(g.arquivo)).toUtf8().constData(), xml);
    EXPECT_TRUE(e.ListaDeAlertas().isEmpty()) << qPrintable(e.ListaDeAlertas().join('\n'));
    if (versao == QLatin1String("2.00"))
        return; // the package of layout 2.00 is not shipped
    // The signing step appends the template after infEvento; xmlsec1 fills it.
    e.Evento[0]->signature.URI = QLatin1Char('#') + e.Evento[0]->InfEvento.Id;
    // Signing and both validations share this directory, which is deleted with its contents when
    // the test ends.
    QTemporaryDir dir;
    QString erro;
    // The event has to be written a second time because the first text was made before the URI was
    // set and so has no signature template to fill. The order matters in the other direction too:
    // the first writing sets the Id that the URI points to.
    const QByteArray assinado = assinar(escrever(e, versao), "infEvento", dir, erro);
    // Without a signed document there is nothing to validate, so the test stops here and shows the
    // signing error.
    ASSERT_FALSE(assinado.isEmpty()) << erro.toStdString();
    // Layout 2.00 has already returned, so whatever is not 4.00 here is 3.00.
    const QString pacote = QString::fromLatin1(versao == QLatin1String("4.00") ? Pl400 : Pl300);
    // valida is expected to give back an empty text; comparing the text itself, not a flag, puts
    // its content in the failure message.
    EXPECT_EQ(valida(assinado, pacote + QStringLiteral("eventoCTe_v%1.xsd").arg(versao), dir), QString());
    // The detail is cut from the first, unsigned text. The signature lies outside detEvento, so
    // this check does not need it.
    if (g.esquemaDetalhe)
        EXPECT_EQ(valida(detalhe(xml), pacote + QString::fromLatin1(g.esquemaDetalhe), dir), QString());
}

INSTANTIATE_TEST_SUITE_P(Arquivos, CTeEventoGolden, testing::ValuesIn(goldens),
                         [](const testing::TestParamInfo<Golden>& i) {
                             // Parameter names may hold only letters, digits and underscores.
                             // Dropping the last dotted section removes the extension and the
                             // remaining dots are replaced: epec_v4.00.xml becomes epec_v4.00 and
                             // then epec_v4_00.
                             QString n =
                                 QString::fromLatin1(i.param.arquivo).section(QLatin1Char('.'), 0, -2);
                             return n.replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
                         });

// Returns the content of the first element with this name, or "(ausente)" when no such opening tag
// exists, which keeps a missing element apart from one written empty. The opening tag is matched
// without attributes, so an element that has some, or a self-closed one, counts as missing.
QString entre(const QString& xml, const QString& tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype de = xml.indexOf(abre);
    if (de < 0)
        return QStringLiteral("(ausente)");
    const qsizetype ini = de + abre.size();
    // The closing tag is searched from the start of the content, so an earlier one cannot be
    // taken. For repeated groups the result is the first occurrence only.
    return xml.mid(ini, xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), ini) - ini);
}

// Each case changes one event in one place and names what the request must hold or lack, and an alert it
// must give.
TEST(CTeEventoEscrita, RegrasDoPedido) {
    // The builder runs first and mudar then alters its result; an empty mudar leaves the event as
    // built. A valor that begins with an angle bracket is compared as a prefix of the element's
    // content, any other must match in full.
    struct Caso {
        const char* nome;
        void (*montar)(TEventoCTe&);
        std::function<void(TInfEvento&)> mudar;
        const char* versao;
        std::vector<std::pair<const char*, const char*>> valores; // tag, text ("(ausente)": not written)
        const char* alerta;                                       // part of an alert; nullptr: none at all
    };
    // Where a tag repeats, a row sees its first occurrence. "correction item 3" therefore changes
    // entry 0 and reads 03, padded to two digits, while "correction item 0" changes entry 1 and
    // expects the tag nowhere in the request. Most rows with a bad value still expect it in the
    // text: the writer reports it through an alert and does not drop it.
    const std::vector<Caso> casos = {
        {"author from the key, sequence 001 at 4.00",
         cancelamento,
         [](TInfEvento& i) { i.CNPJ.clear(); },
         "4.00",
         {{"cOrgao", "35"}, {"CNPJ", "11222333000181"}, {"descEvento", "Cancelamento"}},
         nullptr},
        {"sequence 0",
         cancelamento,
         [](TInfEvento& i) { i.nSeqEvento = 0; },
         "4.00",
         {{"nSeqEvento", "0"}},
         nullptr},
        {"authority 91 dates in Brasília",
         cancelamento,
         [](TInfEvento& i) { i.SetcOrgao(91); },
         "4.00",
         {{"cOrgao", "91"}, {"dhEvento", "2026-04-12T09:30:15-03:00"}},
         nullptr},
        {"taker ISENTO with blanks",
         epec,
         [](TInfEvento& i) { i.detEvento.IE = QStringLiteral("  ISENTO "); },
         "4.00",
         {{"IE", "ISENTO"}},
         nullptr},
        {"dotted registration",
         epec,
         [](TInfEvento& i) { i.detEvento.IE = QStringLiteral("110.042.490.114"); },
         "4.00",
         {{"IE", "110042490114"}},
         nullptr},
        {"no registration",
         epec,
         [](TInfEvento& i) { i.detEvento.IE.clear(); },
         "4.00",
         {{"IE", "(ausente)"}},
         nullptr},
        {"bad registration",
         epec,
         [](TInfEvento& i) { i.detEvento.IE = QStringLiteral("123"); },
         "4.00",
         {{"IE", "123"}},
         "EP13/IE(Inscrição Estadual) - Conteúdo inválido"},
        {"vICMS 0 is written",
         epec,
         [](TInfEvento& i) { i.detEvento.vICMS = Currency(0); },
         "4.00",
         {{"vICMS", "0.00"}},
         nullptr},
        {"taker abroad",
         epec,
         [](TInfEvento& i) { i.detEvento.UFFim = QStringLiteral("XX"); },
         "4.00",
         {{"UFFim", "XX"}},
         "EP16/UFFim(Sigla da UF) - Conteúdo inválido"},
        {"correction item 0",
         cartaCorrecao,
         [](TInfEvento& i) { i.detEvento.infCorrecao[1]->nroItemAlterado = 0; },
         "4.00",
         {{"nroItemAlterado", "(ausente)"}},
         nullptr},
        {"correction item 3",
         cartaCorrecao,
         [](TInfEvento& i) { i.detEvento.infCorrecao[0]->nroItemAlterado = 3; },
         "4.00",
         {{"nroItemAlterado", "03"}},
         nullptr},
        {"vEspecie 0 left out",
         gtv,
         [](TInfEvento& i) { i.detEvento.infGTV[0]->infEspecie[0]->vEspecie = Currency(0); },
         "4.00",
         {{"infEspecie", "<tpEspecie>1</tpEspecie>"}},
         nullptr},
        {"latitude 0 left out",
         comprovante,
         [](TInfEvento& i) { i.detEvento.latitude = 0; },
         "4.00",
         {{"latitude", "(ausente)"}, {"longitude", "-43.172897"}},
         nullptr},
        {"refusal writes no justification",
         insucesso,
         [](TInfEvento& i) { i.detEvento.tpMotivo = TtpMotivo::tmRecusa; },
         "4.00",
         {{"tpMotivo", "2"}, {"xJustMotivo", "(ausente)"}},
         nullptr},
        {"type outside the eleven",
         cancelamento,
         [](TInfEvento& i) { i.tpEvento = E::teEncerramento; },
         "4.00",
         {{"evCancCTe", "(ausente)"}, {"descEvento", "(ausente)"}},
         nullptr},
        {"short identifier",
         cancelamento,
         [](TInfEvento& i) { i.chCTe = QStringLiteral("3526"); },
         "4.00",
         {{"chCTe", "3526"}},
         "ID de Evento inválido"},
        {"zero optional date left out",
         insucesso,
         [](TInfEvento& i) {
             // Midnight of 30 December 1899 is a valid QDateTime, yet the writer treats it as a
             // date not filled in. An optional date is then left out without an alert, whereas the
             // required dates in the next rows leave an empty element and an alert.
             i.detEvento.dhHashTentativaEntrega = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
         },
         "4.00",
         {{"dhHashTentativaEntrega", "(ausente)"}},
         nullptr},
        {"zero required date written empty",
         comprovante,
         [](TInfEvento& i) { i.detEvento.dhEntrega = QDateTime(); },
         "4.00",
         {{"dhEntrega", ""}},
         "EP05/dhEntrega(Data de emissão) - Nenhum valor informado"},
        {"zero event date written empty",
         cancelamento,
         [](TInfEvento& i) { i.dhEvento = QDateTime(); },
         "4.00",
         {{"dhEvento", ""}},
         "HP13/dhEvento() - Nenhum valor informado"},
        {"EPEC of layout 2.00",
         epec,
         nullptr,
         "2.00",
         {{"toma04", "<toma>3</toma><UF>SP</UF><CNPJ>60701190000104</CNPJ><IE>ISENTO</IE>"},
          {"tpCTe", "(ausente)"},
          {"dhEmi", "(ausente)"}},
         nullptr},
        {"EPEC of layout 3.00",
         epec,
         nullptr,
         "3.00",
         {{"tpCTe", "0"}, {"dhEmi", "2026-04-10T10:15:00-03:00"}, {"toma04", "(ausente)"}},
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEventoCTe e;
        c.montar(e);
        // Calling an empty std::function throws, and the two EPEC layout rows have none.
        if (c.mudar)
            c.mudar(e.Evento[0]->InfEvento);
        const QString xml = escrever(e, QString::fromLatin1(c.versao));
        for (const auto& [tag, valor] : c.valores) {
            const QString lido = entre(xml, QString::fromLatin1(tag));
            // The prefix form lets a row pin the beginning of a group, such as toma04, without
            // spelling out whatever follows.
            if (QString::fromLatin1(valor).startsWith(QLatin1Char('<')))
                EXPECT_TRUE(lido.startsWith(QString::fromLatin1(valor))) << tag << ": " << lido.toStdString();
            else
                EXPECT_EQ(lido, QString::fromUtf8(valor)) << tag;
        }
        const QString alertas = e.ListaDeAlertas().join(QLatin1Char('\n'));
        // A row without an alert requires the whole list to be empty, so an unrelated alert fails
        // it as well. A row with one looks for a part of the text and tolerates others.
        if (c.alerta)
            EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << alertas.toStdString();
        else
            EXPECT_TRUE(alertas.isEmpty()) << alertas.toStdString();
    }
}

// The settings' default zone mode (the machine's) never dates an event: a clock time takes the offset of the
// state it names, whatever zone the machine runs in; only a zone set by hand replaces it, and an instant
// that carries its offset keeps it.
TEST(CTeEventoEscrita, DatesTakeTheirStatesOffsetUnderTheDefaultZoneMode) {
    // Here mudar is called without a check, so a row that changes nothing still needs an empty
    // lambda.
    struct Caso {
        const char* nome;
        void (*montar)(TEventoCTe&);
        std::function<void(TInfEvento&)> mudar;
        TTimeZoneConf fuso;
        std::vector<std::pair<const char*, const char*>> valores;
    };
    const TTimeZoneConf padrao;
    // Different dates follow different states. The event's date takes the authority's offset, and
    // the dates inside the detail take that of the detail's UF: the Amazonas row has dhEvento at
    // -03:00 and dhEmi at -04:00 in one request. The offset also depends on the day, since São
    // Paulo is at -02:00 in January 2018, under summer time, and at -03:00 in April 2026.
    const std::vector<Caso> casos = {
        {"São Paulo", cancelamento, [](TInfEvento&) {}, padrao, {{"dhEvento", "2026-04-12T09:30:15-03:00"}}},
        {"Acre",
         cancelamento,
         [](TInfEvento& i) { i.SetcOrgao(12); },
         padrao,
         {{"dhEvento", "2026-04-12T09:30:15-05:00"}}},
        {"São Paulo in the summer of 2018",
         cancelamento,
         [](TInfEvento& i) { i.dhEvento = QDateTime(QDate(2018, 1, 15), QTime(12, 0)); },
         padrao,
         {{"dhEvento", "2018-01-15T12:00:00-02:00"}}},
        {"EPEC issued in Amazonas",
         epec,
         [](TInfEvento& i) { i.detEvento.UF = QStringLiteral("AM"); },
         padrao,
         {{"dhEvento", "2026-04-12T09:30:15-03:00"}, {"dhEmi", "2026-04-10T10:15:00-04:00"}}},
        {"delivered in Acre",
         comprovante,
         [](TInfEvento& i) { i.detEvento.UF = QStringLiteral("AC"); },
         padrao,
         {{"dhEntrega", "2026-04-12T08:00:00-05:00"}, {"dhHashEntrega", "2026-04-12T08:01:00-05:00"}}},
        {"failed delivery in Mato Grosso",
         insucesso,
         [](TInfEvento& i) { i.detEvento.UF = QStringLiteral("MT"); },
         padrao,
         {{"dhTentativaEntrega", "2026-04-12T14:00:00-04:00"}}},
        {"zone set by hand",
         cancelamento,
         [](TInfEvento&) {},
         {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-01:00")},
         {{"dhEvento", "2026-04-12T09:30:15-01:00"}}},
        {"instant with its offset",
         cancelamento,
         [](TInfEvento& i) {
             // The offset is in seconds, so 3600 is +01:00. Because the value carries its own
             // offset, the state's -03:00 is not applied and the clock time stays 09:30:15.
             i.dhEvento = QDateTime(QDate(2026, 4, 12), QTime(9, 30, 15), Qt::OffsetFromUTC, 3600);
         },
         padrao,
         {{"dhEvento", "2026-04-12T09:30:15+01:00"}}},
    };
    // A machine zone that no Brazilian state has.
    const QByteArray tz = qgetenv("TZ");
    // Tokyo is at +09:00, an offset that no row expects, so any use of the machine's zone shows up
    // as a mismatch.
    qputenv("TZ", "Asia/Tokyo");
    // The C library keeps the zone it has already read; tzset makes it read TZ again.
    tzset();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEventoCTe e;
        c.montar(e);
        c.mudar(e.Evento[0]->InfEvento);
        e.Versao = QStringLiteral("4.00");
        e.TimeZoneConf = c.fuso;
        // The zone setting of the row is placed on the request before the writing, and the result
        // is read from XmlEnvio.
        ASSERT_TRUE(e.GerarXml());
        // The complete element is searched for, tags included, so the offset must match to the
        // last character.
        for (const auto& [tag, texto] : c.valores)
            EXPECT_TRUE(e.XmlEnvio.contains(
                QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), QLatin1String(texto))))
                << tag << "\n"
                << e.XmlEnvio.toStdString();
    }
    // A variable that was not set reads as a null array and has to be removed again; putting it
    // back as an empty text would select UTC on common C libraries instead of the machine's zone.
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    // The environment belongs to the whole process, so the C library must also return to the
    // former zone before other tests run.
    tzset();
}

// The Id is the prefix ID, the type code, the key and the sequence number, which has three digits
// at 4.00 and two at 3.00: sequence 1 ends in 001 or 01.
TEST(CTeEventoEscrita, IdentificadorPorVersaoEAssinaturaGuardada) {
    TEventoCTe e;
    cancelamento(e);
    escrever(e, QStringLiteral("4.00"));
    EXPECT_EQ(e.Evento[0]->InfEvento.Id, QStringLiteral("ID110111") + chave() + QStringLiteral("001"));
    // Writing the same object again at another version replaces the Id and updates VersaoDF, so an
    // Id is only meaningful for the version written last.
    escrever(e, QStringLiteral("3.00"));
    EXPECT_EQ(e.Evento[0]->InfEvento.Id, QStringLiteral("ID110111") + chave() + QStringLiteral("01"));
    EXPECT_EQ(e.VersaoDF, RUVeCTeConversao::TVersaoCTe::ve300);

    // Without a URI no signature is written; with one, the stored values follow infEvento.
    EXPECT_FALSE(e.XmlEnvio.contains(QStringLiteral("Signature")));
    TSignature& s = e.Evento[0]->signature;
    s.URI = QStringLiteral("#") + e.Evento[0]->InfEvento.Id;
    s.DigestValue = QStringLiteral("ZGlnZXN0");
    s.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
    s.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
    const QString xml = escrever(e, QStringLiteral("4.00"));
    // The signature must follow infEvento directly, with no blank or line break between them.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("</infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    // The stored signature value comes out unchanged, padding signs included.
    EXPECT_EQ(entre(xml, QStringLiteral("SignatureValue")), s.SignatureValue);
    // The request stays on a single line even when signed; a line break added inside infEvento
    // would change the content the digest is computed over.
    EXPECT_FALSE(xml.contains(QLatin1Char('\n')));

    // An empty list has no first event to write.
    TEventoCTe vazio;
    // The writing raises an exception for an empty list instead of producing a request without
    // events.
    EXPECT_ANY_THROW(vazio.GerarXml());
}

TEST(CTeEventoEscrita, OcorrenciasAcimaDoMaximoSaoEscritasComAlerta) {
    TEventoCTe e;
    TDetEvento& d = novo(e, E::teComprEntrega).detEvento;
    // One entry more than the limit of 2000. Only the key of each is filled in, so other alerts
    // may appear and the check below looks for this one among them.
    for (int k = 0; k < 2001; ++k)
        d.infEntrega.New()->chNFe = ChaveNFe;
    const QString xml = escrever(e);
    // Nothing is cut off at the limit: the entry in excess is written too, and the alert is the
    // only sign of it.
    EXPECT_EQ(xml.count(QStringLiteral("<infEntrega>")), 2001);
    EXPECT_TRUE(e.ListaDeAlertas().join('\n').contains(
        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 2000")));
}

TEST(CTeEventoArquivo, NomesPorTipo) {
    TEventoCTe e;
    e.idLote = 12;
    // These names are made from the lot number and a suffix, so they work while the event list is
    // still empty.
    EXPECT_EQ(e.ObterNomeArquivo(E::teCCe), QStringLiteral("12-cce.xml"));
    EXPECT_EQ(e.ObterNomeArquivo(E::teCancelamento), QStringLiteral("12-can-eve.xml"));
    EXPECT_EQ(e.ObterNomeArquivo(E::teManifDestCiencia), QStringLiteral("12-man-des.xml"));
    // A key-based name needs the first event.
    EXPECT_ANY_THROW(e.ObterNomeArquivo(E::teEPEC));
    cancelamento(e);
    // The type passed in decides the suffix, not the type of the stored event: the list holds a
    // cancellation and the name is still the EPEC one. The event contributes only its key.
    EXPECT_EQ(e.ObterNomeArquivo(E::teEPEC), chave() + QStringLiteral("-ped-epec.xml"));
    EXPECT_EQ(e.ObterNomeArquivo(E::teComprEntregaCTe), chave() + QStringLiteral("-comp-entr.xml"));
    // The message is checked as well as the exception's type, hence the try block. ADD_FAILURE is
    // reached only if a name is returned. teComprEntregaCTe, just above, does have a name;
    // teComprEntrega is a separate type and has none.
    try {
        e.ObterNomeArquivo(E::teComprEntrega);
        ADD_FAILURE() << "no name for the delivery proof";
    } catch (const EventoException& x) {
        EXPECT_EQ(x.Message(), QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
    }
}

} // namespace cte_evento_pedido
