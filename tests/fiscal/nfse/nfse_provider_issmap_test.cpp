// ISSMap: the field cipher (key sizes, whole blocks, no vector), the "rps" record written from its table
// and deciphered back, the city's notes read by the root; the send, the queries and the cancellation
// against the simulated city's paths, whose requests are deciphered with the fixture's key, and the
// system's answer codes.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_issmap.h"
#include "platform/base/text_codec.h"
#include "platform/crypto/cifra_bloco.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const char* const kPastaIsm = "nfse/provedores/TRUVeNFSeProviderISSMap";
// This key travels in clear in the "Key" element, so naoGuardaSegredos can look for exactly this
// text in files and logs.
const char* const kChaveAcessoIsm = "Chave-De-Acesso-9XQ";

// The fixture's authorization key as the system holds it: 17 bytes, zero-filled to AES-192.
QByteArray chaveIsm() {
    // The fill is 24 - 17 = 7 zero bytes. It is built here by hand, apart from TCifraCampoISSMap,
    // so that comparing the two is a real check of the class.
    QByteArray k(kChave);
    k.append(24 - k.size(), '\0');
    return k;
}

// A field's text deciphered with the fixture's key, the zero fill dropped.
QString decifrarIsm(const QString& texto) {
    // Works backwards through the field's making: Base64, then AES block by block, then the zero
    // fill, then Windows-1252 text. The fill carries no length, so every zero byte at the end is
    // dropped; a value that fills its blocks exactly has none to drop.
    QByteArray p = talvex::crypto::DecifrarAesEcb(chaveIsm(), QByteArray::fromBase64(texto.toLatin1()));
    while (p.endsWith('\0'))
        p.chop(1);
    return DecodeWin1252(p);
}

// The elements of a flat record, name -> text.
QMap<QString, QString> elementosIsm(const QString& xml) {
    // The pattern wants a closing tag with the same name and no "<" in between, so it matches only
    // elements without children; the wrapping "rps" is passed over and the search goes on inside
    // it. An element written as "<x/>" is caught by the third group and gets an empty text. A
    // repeated name keeps its last value.
    QMap<QString, QString> r;
    static const QRegularExpression e(QStringLiteral("<(\\w+)>([^<]*)</\\1>|<(\\w+)/>"));
    for (auto it = e.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r.insert(m.captured(1).isEmpty() ? m.captured(3) : m.captured(1), m.captured(2));
    }
    return r;
}

// The code is inserted as text, not as a number, so that tests can also send answers such as "E7"
// or "+100".
std::string codigoIsm(const QString& codigo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<retorno>\r\n<codigo>") + codigo +
            QStringLiteral("</codigo>\r\n</retorno>"))
        .toStdString();
}

} // namespace

// Ties the simulated city to the ISSMap provider, whose notes come from an INI file. Beyond the
// set-up it offers a way to alter the city's table, one answer for several paths at once, and a
// search for secrets in what was kept.
class CidadeISSMap : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QString::fromLatin1(kChaveAcessoIsm);
        montar<pv::TRUVeNFSeProviderISSMap>(QStringLiteral("TRUVeNFSeProviderISSMap"),
                                            QStringLiteral("nfse/ABRASF"));
        arquivoNota = talvex::test::fixturePath(QString::fromLatin1(kPastaIsm) + QStringLiteral("/rps.ini"));
    }
    // The city's table with its Params line replaced.
    void params(const QString& linha) {
        // The list is copied, changed and put back, and SetProvider then has to run so that the
        // provider works with the new line. A table without a "Params=" line is left as it was.
        // The ASSERT ends only this helper, not the test that called it.
        QStringList t = nfse->Configuracoes().WebServices().Params;
        for (QString& l : t)
            if (l.startsWith(QLatin1String("Params=")))
                l = linha;
        nfse->Configuracoes().WebServices().Params = t;
        ASSERT_TRUE(nfse->SetProvider());
    }
    // Every answer of every path from now on.
    void responderTodas(const std::string& corpo, int status = 200,
                        const std::string& tipo = "application/xml; charset=utf-8") {
        // Since the same answer waits on the five operations, a send to the wrong path would still
        // get a reply; it is the later aceita call, with the operation's name, that tells where
        // the request went.
        for (const char* op :
             {"GerarNFSe", "GerarNFSeTeste", "ConsultarNFSePorRps", "ConsultarLinkNFSe", "Cancelar"})
            responderCom(QString::fromLatin1(op), corpo, status, tipo);
    }
    void naoGuardaSegredos() {
        // The cipher has no vector, so the password always gives the same text. That is why its
        // enciphered form can be computed again here and searched for like the plain secrets.
        const QString pass =
            TCifraCampoISSMap(QString::fromLatin1(kChave)).Cifrar(QString::fromLatin1(kSenha));
        // With no files kept, the loop below would pass without looking at anything.
        ASSERT_FALSE(arquivos().isEmpty());
        for (const QByteArray& a : arquivos()) {
            for (const QByteArray& s :
                 {QByteArray(kSenha), QByteArray(kChave), QByteArray(kChaveAcessoIsm), pass.toLatin1()})
                EXPECT_FALSE(a.contains(s)) << s.toStdString() << " em " << a.toStdString();
        }
        for (const QString& l : log)
            EXPECT_FALSE(l.contains(pass) || l.contains(QLatin1String(kChave)) ||
                         l.contains(QLatin1String(kChaveAcessoIsm)))
                << l.toStdString();
    }
};

TEST_F(CidadeISSMap, TheManagerGivesTheOneClassWhateverTheVersion) {
    esperarClasseEmQualquerVersao("ISSMap", nullptr);
}

// The key's bytes choose the AES size (zero-filled, cut at 32); a value of 16 bytes is one block, 17 two,
// each zero-filled; the same value always gives the same text; an empty key is refused.
TEST(ISSMapCifra, KeySizesWholeBlocksAndNoVector) {
    // The sizes go by bytes in Windows-1252: 1 and 16 bytes give a 16-byte key, 17 give 24, 25
    // give 32, and 40 are cut to 32. "çãé" counts as 3 bytes, one for each letter.
    const struct {
        QString chave;
        int bytes;
    } chaves[] = {{QStringLiteral("k"), 16},           {QString(16, QLatin1Char('a')), 16},
                  {QString(17, QLatin1Char('a')), 24}, {QString(25, QLatin1Char('a')), 32},
                  {QString(40, QLatin1Char('a')), 32}, {QStringLiteral("çãé"), 16}};
    for (const auto& k : chaves) {
        SCOPED_TRACE(k.chave.toStdString());
        const TCifraCampoISSMap c(k.chave);
        ASSERT_EQ(c.Chave().size(), k.bytes);
        // For the 40-character key the left side asks for more than there is and gets the whole 32
        // bytes, which must equal the first 32 of the text.
        EXPECT_EQ(c.Chave().left(k.chave.size()), EncodeWin1252(k.chave).left(32));
        // What follows the text must be zeros. For the cut key the start lies past the end, so
        // `mid` gives an empty array and the comparison holds with nothing to fill.
        const QByteArray zeros = c.Chave().mid(EncodeWin1252(k.chave).size());
        EXPECT_EQ(zeros, QByteArray(zeros.size(), '\0'));
    }
    const TCifraCampoISSMap c{QString::fromLatin1(kChave)};
    EXPECT_EQ(c.Chave(), chaveIsm());
    // The expected lengths follow from the blocks: 15 or 16 bytes take one block of 16, which is
    // 24 characters in Base64; 17 take two, 32 bytes, which is 44. "Razão & Filhos" is 14 bytes,
    // since its "ã" is a single byte.
    const struct {
        QString plano;
        int caracteres;
    } valores[] = {{QString(15, QLatin1Char('x')), 24},
                   {QString(16, QLatin1Char('x')), 24},
                   {QString(17, QLatin1Char('x')), 44},
                   {QStringLiteral("Razão & Filhos"), 24}};
    for (const auto& v : valores) {
        SCOPED_TRACE(v.plano.toStdString());
        const QString t = c.Cifrar(v.plano);
        EXPECT_EQ(t.size(), v.caracteres);
        // Equal values must give equal texts; naoGuardaSegredos and the comparison of the record's
        // twin elements both rest on this.
        EXPECT_EQ(t, c.Cifrar(v.plano));
        EXPECT_EQ(decifrarIsm(t), v.plano);
    }
    // 15 bytes get one zero byte, 16 none.
    const QByteArray quinze = talvex::crypto::DecifrarAesEcb(
        chaveIsm(), QByteArray::fromBase64(c.Cifrar(QString(15, QLatin1Char('x'))).toLatin1()));
    EXPECT_EQ(quinze, QByteArray(15, 'x') + QByteArray(1, '\0'));
    // A padding that always adds something would show up here as a second block; a full block must
    // come back with exactly its 16 bytes.
    const QByteArray dezesseis = talvex::crypto::DecifrarAesEcb(
        chaveIsm(), QByteArray::fromBase64(c.Cifrar(QString(16, QLatin1Char('x'))).toLatin1()));
    EXPECT_EQ(dezesseis, QByteArray(16, 'x'));
    // An empty value gives an empty text, not an enciphered block of zeros, so an empty element in
    // the record stays recognisable as empty.
    EXPECT_EQ(c.Cifrar(QString()), QString());
    try {
        // The constructor itself has to refuse; the next line is reached only if it did not. The
        // message must name the setting the user has to fill in.
        TCifraCampoISSMap vazia{QString()};
        ADD_FAILURE() << "chave vazia aceita";
    } catch (const ERUVeException& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("WSChaveAutoriz"))) << e.Message().toStdString();
    }
}

TEST(ISSMapCodigos, TheSystemsMessagesAndTheUnknownCode) {
    EXPECT_EQ(pv::TRUVeNFSeProviderISSMap::CodigoErroToDescricao(100), "Processo concluído com sucesso");
    EXPECT_EQ(pv::TRUVeNFSeProviderISSMap::CodigoErroToDescricao(201),
              "Código da chave de criptografia (campo Key) Inválida");
    EXPECT_EQ(pv::TRUVeNFSeProviderISSMap::CodigoErroToDescricao(299),
              "Sua cidade não possui emissão de RPS");
    // 211 lies between codes the table does know, so the lookup must be by exact code and not by
    // range; zero and a negative number get the same general text.
    for (int n : {0, 211, 300, -1})
        EXPECT_EQ(pv::TRUVeNFSeProviderISSMap::CodigoErroToDescricao(n), "Código de erro não catalogado")
            << n;
}

// The record's rules, each case on the fixture's note, every enciphered text deciphered with the key.
TEST_F(CidadeISSMap, TheRecordFromItsTable) {
    // `mudar` changes the loaded note, `ausentes` lists elements the record must leave out
    // altogether, and `alerta` is a text expected among the note's warnings.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QMap<QString, QString> planos; // deciphered texts; "" an empty element
        QStringList ausentes, claros;
        QString alerta;
    };
    // This name has 40 bytes, so it takes three blocks with 8 zero bytes at the end, a longer
    // value than the numbers in the same case.
    const QString quarenta = QStringLiteral("Oficina Mecanica Irmaos Andrade & Filhos");
    // The loaded figures agree with each other: 2.50 percent of 300.00 is 7.50. Amounts below one
    // are written without the leading zero, ".00" or ".50". Fields with nothing to say, such as
    // the taker's e-mail, are left out entirely.
    const Caso casos[] = {
        {"as loaded",
         [](TNFSe&) {},
         {{"status", "normal"},
          {"numeroRPS", "15"},
          {"cpfCnpjPrestador", "12345678000195"},
          {"dataHoraEmissao", "2024-03-05T10:20:30"},
          {"dataHoraEmissaoRPS", "2024-03-05T10:20:30"},
          {"nomeRazaoPrestador", "Oficina Mecanica Irmaos Andrade & Filhos Ltda"},
          {"emailPrestador", "contato@oficina.example"},
          {"codigoServicoPrestado", "1401"},
          {"aliquota", "2.50"},
          {"valorBaseCalculo", "300.00"},
          {"valorIss", "7.50"},
          {"valorDeducoes", ".00"},
          {"valorCredito", ".00"},
          {"naturezaOperacao", "1"},
          {"imPrestador", "4471"},
          {"resposta", "12"}},
         {"emailTomador", "ieRgPrestador", "ieRgTomador", "imTomador", "motivoCancelamento"},
         {"Key"}},
        {"a 40-byte name, 15 and 16 bytes",
         [&](TNFSe& x) {
             // The numbers have 15 and 16 characters to try both sides of the block's edge: one
             // zero byte of fill, and none. The note's number has to appear in numeroNfse and
             // numeroNFSE alike.
             x.Prestador.RazaoSocial = quarenta;
             x.IdentificacaoRps.Numero = QStringLiteral("123456789012345");
             x.Numero = QStringLiteral("1234567890123456");
         },
         {{"nomeRazaoPrestador", quarenta},
          {"numeroRPS", "123456789012345"},
          {"numeroNfse", "1234567890123456"},
          {"numeroNFSE", "1234567890123456"}}},
        {"zeros",
         [](TNFSe& x) {
             // Zero is not treated alike in all fields: a zero rate or tax gives an empty element
             // and a warning, while zero deductions, as the first case shows, are written as
             // ".00".
             x.Servico.Valores.Aliquota = 0;
             x.Servico.Valores.ValorIss = 0;
             x.Servico.Valores.ValorDeducoes = 0.5;
         },
         {{"aliquota", ""}, {"valorIss", ""}, {"valorDeducoes", ".50"}},
         {},
         {},
         "Nenhum valor informado"},
        {"withheld",
         [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; },
         {{"retidoNaFonte", "S"}}},
        {"normal",
         [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal; },
         {{"retidoNaFonte", "N"}}},
        {"substitution is not withholding",
         [](TNFSe& x) { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao; },
         {{"retidoNaFonte", "N"}}},
        {"a reason and the taker's e-mail",
         [](TNFSe& x) {
             // The accents go before the value is enciphered, so the deciphered text reads
             // "digitacao" and "servico".
             x.MotivoCancelamento = QStringLiteral("Erro de digitação no valor do serviço");
             x.Tomador.Contato.Email = QStringLiteral("a@b.example");
         },
         {{"motivoCancelamento", "Erro de digitacao no valor do servico"}, {"emailTomador", "a@b.example"}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        // The batch number is what the record carries as "resposta". Here it is set by hand
        // because nothing is sent; in a send it comes from the first argument of Emitir.
        n.NFSe().NumeroLote = QStringLiteral("12");
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        const QMap<QString, QString> e = elementosIsm(xml);
        // Together with the next check this fixes the ends of the record: "aliquota" comes first
        // and "resposta" last.
        EXPECT_TRUE(xml.contains(QStringLiteral("<rps><aliquota"))) << xml.toStdString();
        EXPECT_TRUE(xml.trimmed().endsWith(QStringLiteral("</resposta></rps>"))) << xml.toStdString();
        EXPECT_EQ(e.value(QStringLiteral("Key")), QString::fromLatin1(kChaveAcessoIsm));
        // The enciphered texts can be compared as they are, because the cipher gives the same text
        // for the same value.
        EXPECT_EQ(e.value(QStringLiteral("numeroNfse")), e.value(QStringLiteral("numeroNFSE")));
        EXPECT_EQ(e.value(QStringLiteral("dataHoraEmissao")), e.value(QStringLiteral("dataHoraEmissaoRPS")));
        for (auto it = k.planos.begin(); it != k.planos.end(); ++it) {
            // A lookup in the map gives an empty string for a missing element too, so its presence
            // is asserted first; otherwise an absent element would pass for an empty one.
            ASSERT_TRUE(e.contains(it.key())) << it.key().toStdString() << "\n" << xml.toStdString();
            if (it.value().isEmpty())
                EXPECT_EQ(e.value(it.key()), QString()) << it.key().toStdString();
            else
                EXPECT_EQ(decifrarIsm(e.value(it.key())), it.value()) << it.key().toStdString();
        }
        for (const QString& a : k.ausentes)
            EXPECT_FALSE(e.contains(a)) << a.toStdString();
        if (!k.alerta.isEmpty())
            EXPECT_TRUE(n.Alertas().contains(k.alerta)) << n.Alertas().toStdString();
    }
}

// The city's note: date and time, month of competence, the registration, an empty street prefix; a reason
// without date cancels; the root tells the kind, a value saying "NOTA" does not.
TEST_F(CidadeISSMap, TheCitysNoteAndTheFlatRps) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->LerXML(QStringLiteral(
        "<NOTA><COD>901</COD><LOTE>12</LOTE><SEQUENCIA>15</SEQUENCIA><RPS>AB12</RPS><SITCOD>1</SITCOD>"
        "<MESCOMP>3</MESCOMP><ANOCOMP>2024</ANOCOMP><DATA>05/03/2024</DATA><HORA>10:21:07</HORA>"
        "<PRESTCPFCNPJ>12345678000195</PRESTCPFCNPJ><PRESTCODMOBILIARIO>4471</PRESTCODMOBILIARIO>"
        "<PRESTPREFIXODESC></PRESTPREFIXODESC><PRESTLOGDESC>das Flores</PRESTLOGDESC>"
        "<MOTIVOCANCEL>Erro</MOTIVOCANCEL><VALORTOTALSERVICOS>300.00</VALORTOTALSERVICOS></NOTA>"));
    const TNFSe& x = n->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "901");
    // In the city's note the RPS element holds the verification code, while the RPS's own number
    // is not what is read from it.
    EXPECT_EQ(x.CodigoVerificacao, "AB12");
    // The day and the time come in two elements, DATA and HORA, and must end in one moment; the
    // competence is the first day of the month given by MESCOMP and ANOCOMP.
    EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
    EXPECT_EQ(x.DataEmissao.time(), QTime(10, 21, 7));
    EXPECT_EQ(x.Competencia.date(), QDate(2024, 3, 1));
    EXPECT_EQ(x.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "4471");
    // An empty prefix must not leave a blank before the street's name.
    EXPECT_EQ(x.Prestador.Endereco.Endereco, "das Flores");
    // The reason alone is enough to cancel the note: there is no date, and SITCOD is 1, yet both
    // the success flag and the situation say cancelled.
    EXPECT_FALSE(x.NfseCancelamento.DataHora.isValid());
    EXPECT_TRUE(x.NfseCancelamento.Sucesso);
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);

    // The observation contains the word "NOTA", so a search through the whole text would take this
    // for the city's note; only the root may decide.
    TNotaFiscal* r = nfse->NotasFiscais().New();
    r->LerXML(QStringLiteral("<RPS><SEQUENCIA>16</SEQUENCIA><ATIVIDADE>1401</ATIVIDADE>"
                             "<OBSERVACAO>NOTA de revisão</OBSERVACAO><RETIDO>S</RETIDO>"
                             "<IMPOSTO>7.50</IMPOSTO></RPS>"));
    const TNFSe& y = r->NFSe();
    EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(y.IdentificacaoRps.Numero, "16");
    EXPECT_EQ(y.Servico.ItemListaServico, "1401");
    EXPECT_EQ(y.Servico.Discriminacao, "NOTA de revisão");
    EXPECT_EQ(y.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    // IMPOSTO goes to the other withholdings, not to the ISS value.
    EXPECT_DOUBLE_EQ(y.Servico.Valores.valorOutrasRetencoes, 7.5);
}

// The send: one RPS, declared UTF-8, to the environment's path; the values deciphered by the city; code 100
// a success with its message, every other answer an error the user can read; refusals before sending.
TEST_F(CidadeISSMap, TheSendAgainstTheCitysAnswers) {
    // `texto` is looked for in the warnings when the answer is a success and in the errors when it
    // is not.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QString texto;
        int status = 200;
        std::string tipo = "application/xml; charset=utf-8";
    };
    // Codes are kept as the city wrote them, so "E7" stays "E7" in the error. "+100" would be read
    // as 100 by a lenient number conversion; it must not count as success. X999 stands for an
    // answer in which no code can be read at all.
    const Caso casos[] = {
        {"success", codigoIsm(QStringLiteral("100")), {}, QStringLiteral("Processo concluído com sucesso")},
        {"a refusal",
         codigoIsm(QStringLiteral("242")),
         {"242"},
         QStringLiteral("Erro na validação do campo Nome/Razão do Prestador")},
        {"not a number",
         codigoIsm(QStringLiteral("E7")),
         {"E7"},
         QStringLiteral("Código de erro não catalogado")},
        {"a number the table lacks",
         codigoIsm(QStringLiteral("150")),
         {"150"},
         QStringLiteral("Código de erro não catalogado")},
        {"the success code written loosely",
         codigoIsm(QStringLiteral("+100")),
         {"+100"},
         QStringLiteral("Código de erro não catalogado")},
        {"no code", "<retorno><mensagem>falhou</mensagem></retorno>", {"X999"}, QStringLiteral("codigo")},
        {"an HTML page",
         "<html><body><h1>Erro interno</h1><p>x<br></p></body></html>",
         {"X999"},
         QStringLiteral("Erro de Conexão"),
         500,
         "text/html"},
        {"a cut answer", "<retorno><codigo>10", {"X999"}, QStringLiteral("Erro de Conexão")},
        {"empty", "", {"X999"}, QStringLiteral("Erro de Conexão")},
    };
    // The environment chooses the path, and SetProvider has to run after the change for the new
    // choice to take effect.
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    ASSERT_TRUE(nfse->SetProvider());
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responderTodas(k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        if (k.erros.isEmpty())
            EXPECT_EQ(r.Situacao, "100");
        // A success also has something to tell: its message goes to the warnings, so the right
        // collection is picked before the text is checked.
        TNFSeEventoCollection& onde = k.erros.isEmpty() ? r.Alertas() : r.Erros();
        ASSERT_GT(onde.Count(), 0);
        EXPECT_TRUE(onde[0]->Descricao.contains(k.texto)) << onde[0]->Descricao.toStdString();
        // A page of markup must not be passed on to the user as the error's text.
        EXPECT_FALSE(onde[0]->Descricao.contains(QLatin1String("<html>")));
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarNFSe"));
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.path, "/ws/cidade/novo/enviar/1");
        // `find` giving 0 means that the type starts with this text, so a charset may follow it.
        EXPECT_TRUE(q.contentType.find("application/xml") == 0) << q.contentType;
        const QString corpo = QString::fromStdString(q.body);
        EXPECT_TRUE(
            corpo.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rps><aliquota>")))
            << q.body;
        // The record goes out as a single line, with the declaration directly in front of "rps".
        EXPECT_FALSE(corpo.contains(QLatin1Char('\n')));
        const QMap<QString, QString> e = elementosIsm(corpo);
        EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("nomeRazaoPrestador"))),
                  "Oficina Mecanica Irmaos Andrade & Filhos Ltda");
        // This is the "12" given to Emitir as the batch number.
        EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("resposta"))), "12");
        EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("descServico"))), "Revisao completa;troca de oleo");
    }
    // The note's record saved on request keeps the key out too.
    ASSERT_TRUE(nfse->NotasFiscais()[0]->GravarXML(QString(), QString(), TtpXML::txmlRPS));
    // GravarXML was called with empty names, so the file's name is taken from the note after
    // saving.
    QFile salvo(nfse->NotasFiscais()[0]->NomeArqRps);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly)) << salvo.fileName().toStdString();
    const QByteArray rps = salvo.readAll();
    // Seeing the record in the file first gives the next check its meaning: the key is absent from
    // a real record, not from an empty file.
    EXPECT_TRUE(rps.contains("<nomeRazaoPrestador>")) << rps.toStdString();
    EXPECT_FALSE(rps.contains(kChaveAcessoIsm)) << rps.toStdString();
    naoGuardaSegredos();

    // In homologation, the test path.
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // Run again after the change of environment, as at the start of the test; the request must now
    // be found under GerarNFSeTeste.
    ASSERT_TRUE(nfse->SetProvider());
    responderTodas(codigoIsm(QStringLiteral("100")));
    carregar();
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
    EXPECT_TRUE(nfse->WebService().Emite().Sucesso) << textos(nfse->WebService().Emite().Erros());
    EXPECT_EQ(aceita(QStringLiteral("GerarNFSeTeste")).path, "/ws/cidade/teste/enviar/1");
}

TEST_F(CidadeISSMap, RefusalsBeforeAnythingIsSent) {
    // `preparar` works on the one component they share, so the cases build on each other and their
    // order matters.
    const struct {
        const char* nome;
        std::function<void()> preparar;
        QString codigo, texto;
    } casos[] = {
        {"two notes",
         [&] {
             // The same INI file is loaded a second time to get two notes, one above the limit of
             // a single RPS.
             carregar();
             nfse->NotasFiscais().LoadFromIniFile(
                 talvex::test::fixturePath(QString::fromLatin1(kPastaIsm) + QStringLiteral("/rps.ini")));
         },
         QStringLiteral("X003"), QStringLiteral("(máximo de 1 RPS) excedido. Quantidade atual: 2")},
        {"no key",
         [&] {
             // The note is loaded again before the key is cleared, so that only the missing key
             // can be the reason for the refusal.
             carregar();
             nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz.clear();
         },
         QStringLiteral("X006"), QStringLiteral("WSChaveAutoriz")},
        {"no city code",
         [&] {
             // The case before left the key empty. It has to be restored first, or its refusal,
             // which has the same code X006, would hide the one for the city.
             nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz = QString::fromLatin1(kChave);
             params(QStringLiteral("Params="));
             carregar();
         },
         QStringLiteral("X006"), QStringLiteral("CodigoCidade")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        k.preparar();
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        ASSERT_EQ(codigos(r.Erros()), QStringList{k.codigo}) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(k.texto)) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
    }
    // One check after the loop covers the three refusals: no request reached the city.
    EXPECT_TRUE(sim->requisicoes().empty());
}

// The query by RPS and the link: GET without body, every segment digits (the issuer's CNPJ is stored with
// punctuation), the answer's code read; a missing RPS or taker refused first; no city code refused.
TEST_F(CidadeISSMap, TheQueriesByPath) {
    responderTodas(codigoIsm(QStringLiteral("206")));
    // The taker's number is given with punctuation, yet the path checked below holds digits only,
    // as it does for the issuer.
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QString(),
                              QStringLiteral("98.765.432/0001-98"));
    TNFSeConsultaNFSeporRpsResponse& p = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(p.Erros()), QStringList{"206"});
    ASSERT_EQ(p.Erros().Count(), 1);
    EXPECT_EQ(p.Erros()[0]->Descricao, "RPS Inválida (Não encontrou a RPS)");
    talvex::test::NFSeRequisicao q = aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(q.method, "GET");
    // After the 1 come the issuer, the taker and the RPS number, in that order. The link's path
    // further down has no taker.
    EXPECT_EQ(q.alvo, "/ws/cidade/consulta/1/12345678000195/98765432000198/15");
    EXPECT_EQ(q.body, "");

    responderTodas(codigoIsm(QStringLiteral("100")));
    TInfConsultaLinkNFSe link;
    link.NumeroRps = 15;
    nfse->ConsultarLinkNFSe(link);
    TNFSeConsultaLinkNFSeResponse& l = nfse->WebService().ConsultaLinkNFSe();
    EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
    EXPECT_TRUE(l.Sucesso);
    q = aceita(QStringLiteral("ConsultarLinkNFSe"));
    EXPECT_EQ(q.method, "GET");
    EXPECT_EQ(q.alvo, "/ws/cidade/QRCode/1/12345678000195/15");

    // Two requests have already been answered, so the refusals are checked by a count that does
    // not grow instead of by an empty list.
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorRps(QString(), QString(), QString(), QString(), QStringLiteral("98765432000198"));
    // `p` and `l` refer to the component's own response objects, so each call replaces what they
    // show and they need not be fetched again.
    EXPECT_EQ(codigos(p.Erros()), QStringList{"X102"});
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString());
    EXPECT_EQ(codigos(p.Erros()), QStringList{"X127"});
    // A link request left at its defaults has RPS number 0, which counts as missing.
    nfse->ConsultarLinkNFSe(TInfConsultaLinkNFSe{});
    EXPECT_EQ(codigos(l.Erros()), QStringList{"X102"});
    // `link` still has its RPS number, so the missing city code is the only thing left to refuse.
    params(QStringLiteral("Params="));
    nfse->ConsultarLinkNFSe(link);
    EXPECT_EQ(codigos(l.Erros()), QStringList{"X006"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The cancellation letter: RPS 0, no taker, no reason refused in that order before the cipher is used; the
// key in clear, every other value enciphered (the CNPJs as digits, the password); the enciphered password
// kept out of files and logs.
TEST_F(CidadeISSMap, TheCancellationLetter) {
    // The request starts empty and each step adds one field without taking back the earlier ones.
    // The code reported is therefore the next missing field: the RPS, then the taker, then the
    // reason.
    TInfCancelamento c;
    const struct {
        std::function<void()> mudar;
        const char* codigo;
    } passos[] = {
        {[] {}, "X102"},
        {[&] { c.NumeroRps = 15; }, "X127"},
        {[&] { c.CNPJCPFTomador = QStringLiteral("98.765.432/0001-98"); }, "X110"},
    };
    // The key is removed on purpose: were the cipher used before the fields are checked, X006
    // would come in place of the codes expected here. It must appear only once the request is
    // complete.
    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz.clear();
    for (const auto& k : passos) {
        k.mudar();
        nfse->CancelarNFSe(c);
        EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{k.codigo});
    }
    c.MotCancelamento = QStringLiteral("Erro na emissão");
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X006"});
    EXPECT_TRUE(sim->requisicoes().empty());

    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz = QString::fromLatin1(kChave);
    // The same complete request is sent twice, once accepted with 100 and once refused with 209;
    // the letter it carries is checked after the loop.
    for (const auto& [codigo, erros] : {std::pair{QStringLiteral("100"), QStringList()},
                                        std::pair{QStringLiteral("209"), QStringList{"209"}}}) {
        responderCom(QStringLiteral("Cancelar"), codigoIsm(codigo));
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, erros.isEmpty());
    }
    const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(q.path, "/ws/cidade/cancela/1");
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("<cartaCancelamento><cpf_cnpj_pre>"))) << q.body;
    const QMap<QString, QString> e = elementosIsm(corpo);
    // The map sorts its keys, capitals before small letters, so this says nothing about the order
    // in the letter. It proves that these six elements are there and no other.
    EXPECT_EQ(e.keys(),
              (QStringList{"Key", "cpf_cnpj_pre", "cpf_cnpj_tom", "motivoCancelamento", "num_RPS", "pass"}));
    EXPECT_EQ(e.value(QStringLiteral("Key")), QString::fromLatin1(kChaveAcessoIsm));
    EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("cpf_cnpj_pre"))), "12345678000195");
    // The taker's number was given with punctuation; it must be reduced to digits before it is
    // enciphered.
    EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("cpf_cnpj_tom"))), "98765432000198");
    EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("motivoCancelamento"))), "Erro na emissao");
    EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("num_RPS"))), "15");
    EXPECT_EQ(decifrarIsm(e.value(QStringLiteral("pass"))), QString::fromLatin1(kSenha));
    // Run last, when the files and the log of both letters exist, so the enciphered password is
    // looked for where it was really sent.
    naoGuardaSegredos();
}
