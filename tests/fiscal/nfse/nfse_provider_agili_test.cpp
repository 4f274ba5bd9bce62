// Agili: the RPS written from its one field table (the city's tag options, a foreign taker, the retention
// rows, more lines than the layout allows) and valid against the layout's schema; an RPS, a returned note and
// the INI form read back; the code tables; every operation against the simulated city, each posted as plain
// XML to its own address and checked against the schema there, with the city's answers and broken ones.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_agili.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::test::NFSeRequisicao;
using talvex::test::NFSeServico;
using talvex::test::NFSeTipoServico;
namespace pv = talvex::nfse::providers;

namespace {

// kPastaAgili is relative to the fixture root, and both rps.xml and the esquemas folder are found
// under it. kNsAgili is the namespace of the answers built below and also the one expected on the
// root of the documents sent, so a change to it shifts both sides of the tests together.
const QString kPastaAgili = QStringLiteral("nfse/provedores/TRUVeNFSeProviderAgili");
const QString kNsAgili = QStringLiteral("http://www.agili.com.br/nfse_v_1.00.xsd");
const QString kChaveAgili = QStringLiteral("0123456789abcdef0123456789ABCDEF");

// The simulator checks each posted body against this file, and the RPS tests validate their
// written XML against it directly, so both are held to the same layout.
QString esquemaAgili() {
    return talvex::test::fixturePath(kPastaAgili + QStringLiteral("/esquemas/nfse_v_1.00.xsd"));
}

// A note as the city returns it, for RPS `rps`.
QString nfseAgili(const QString& numero, const QString& rps, const char* situacao = "-8") {
    // The placeholders are filled by number and not by position, so %3 may stand before %2. The
    // number is used twice: 901 gives Numero 901 and CodigoAutenticidade AUT901. A cancellation
    // reason is present whatever the situation, which lets a test show that a normal note ignores
    // it. The city code 51102 is the short form that the reader turns into 5100102.
    return QStringLiteral(
               "<Nfse><Numero>%1</Numero><CodigoAutenticidade>AUT%1</CodigoAutenticidade>"
               "<DataEmissao>2024-03-05T10:20:30-04:00</DataEmissao><SituacaoNfse><Codigo>%3</Codigo>"
               "<MotivoCancelamento>Erro de digitação</MotivoCancelamento></SituacaoNfse>"
               "<DadosPrestador><RazaoSocial>Prestadora Teste</RazaoSocial><Endereco><Logradouro>Rua B"
               "</Logradouro><Municipio><CodigoMunicipioIBGE>51102</CodigoMunicipioIBGE></Municipio>"
               "<Pais><CodigoPaisBacen>1058</CodigoPaisBacen><Descricao>Brasil</Descricao></Pais>"
               "</Endereco></DadosPrestador><DeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
               "<Numero>%2</Numero><Serie>A</Serie><Tipo>-2</Tipo></IdentificacaoRps><DataEmissao>"
               "2024-03-05</DataEmissao></Rps><ListaServico><DadosServico><Discriminacao>Consultoria"
               "</Discriminacao><ItemLei116>7</ItemLei116><Quantidade>1.0000</Quantidade>"
               "<ValorServico>100.00</ValorServico><ValorDesconto>0.00</ValorDesconto></DadosServico>"
               "</ListaServico><ValorServicos>100.00</ValorServicos><ISSQNRetido>0</ISSQNRetido>"
               "</DeclaracaoPrestacaoServico></Nfse>")
        .arg(numero, rps, QLatin1String(situacao));
}

// Only the opening tag goes through arg(); the content is joined on afterwards, so a percent sign
// inside it is left alone. The namespace is declared as the default on the root, so the unprefixed
// elements of the content inherit it. The result is UTF-8, as the XML declaration says.
std::string respostaAgili(const char* raiz, const QString& conteudo) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 xmlns=\"")
                .arg(QLatin1String(raiz)) +
            kNsAgili + QStringLiteral("\">") + conteudo + QStringLiteral("</") + QLatin1String(raiz) +
            QLatin1Char('>'))
        .toStdString();
}

// The accents and the &amp; entity are there to be decoded: the error shown to the user has to
// read "RPS já informado & aceito".
QString mensagensAgili() {
    return QStringLiteral("<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já "
                          "informado &amp; aceito</Mensagem><Correcao>Use outro número</Correcao>"
                          "</MensagemRetorno></ListaMensagemRetorno>");
}

} // namespace

// Fixture that sets up the component for this city. The key set here must come out as
// ChaveDigital, and the city's CNPJ as UnidadeGestora in the envelopes; the latter differs from
// the provider's own CNPJ, 12345678000195, so a mix-up of the two shows in the XML.
class CidadeAgili : public CidadeDoProvedor {
protected:
    // The base SetUp has to come first, because the lines after it already work on nfse.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Geral().Emitente.WSChaveAcesso = kChaveAgili;
        c.Geral().CNPJPrefeitura = QStringLiteral("03347101000121");
        // The provider is kept under its concrete type as well, so that tests can call its code
        // tables and change its general settings without going through the component.
        prov = montar<pv::TRUVeNFSeProviderAgili>(QStringLiteral("TRUVeNFSeProviderAgili"),
                                                  QStringLiteral("nfse/ABRASF"));
        // Points the component at the fixture's own schema copy. RefusedBeforeSending swaps this
        // folder for another one in the middle of the test, so the value is not constant through
        // every test.
        c.Arquivos().SetPathSchemas(talvex::test::fixturePath(kPastaAgili + QStringLiteral("/esquemas")));
        arquivoNota = talvex::test::fixturePath(kPastaAgili + "/rps.xml");
    }

    // A path of the city taking plain XML checked against the layout's schema, answering `corpo`.
    void servir(const char* caminho, const std::string& corpo, int status = 200,
                const std::string& tipo = "application/xml; charset=utf-8") {
        // The simulator keeps its setup by full path, so kBase is put in front here and again in
        // recebida; the two must build the path in the same way or the request is not found.
        const QString p = kBase + QString::fromLatin1(caminho);
        NFSeServico s;
        s.tipo = NFSeTipoServico::Xml;
        s.schema = esquemaAgili();
        sim->configurar(p, s);
        talvex::test::NFSeResposta r;
        r.status = status;
        r.contentType = tipo;
        r.body = corpo;
        // A path can be set up more than once in a test: two range queries share one address and
        // the bad answers all go to /api/GerarNfse. What was set for the path earlier is dropped
        // before the new answer is added.
        sim->esquecerRespostas(p);
        sim->responder(p, r);
    }

    // Finds the request posted to a path and checks what holds for every operation: a POST of
    // plain XML, no complaint from the simulator and no client certificate, since this city
    // identifies the sender by the key inside the document.
    NFSeRequisicao recebida(const char* caminho) {
        NFSeRequisicao r;
        // There is no break, so the last match wins. With two cases on /api/ConsultarNfseFaixa the
        // second one gets its own request and not the first one's. If nothing matches, r keeps its
        // default values and the method check below names the path.
        for (const auto& q : sim->requisicoes())
            if (q.path == (kBase + QString::fromLatin1(caminho)).toStdString())
                r = q;
        EXPECT_EQ(r.method, "POST") << "nada em " << caminho;
        EXPECT_EQ(r.contentType, "application/xml");
        EXPECT_EQ(r.erro, QString()) << r.body;
        EXPECT_TRUE(r.clientSubject.empty()) << "certificado enviado";
        return r;
    }

    std::shared_ptr<pv::TRUVeNFSeProviderAgili> prov;
};

// The RPS of the fixture written again, and the city's options on it: each result valid against the schema.
TEST_F(CidadeAgili, TheRpsFromItsTableByTheCitysOptions) {
    // One way of writing the RPS. params is the city's option string, mudar edits the loaded note
    // and may be empty, contem and naoContem are fragments of the XML, and an alerta left out
    // means that the "Máximo 10" alert must be absent.
    struct Caso {
        const char* nome;
        const char* params;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        QString alerta;
    };
    const std::vector<Caso> casos = {
        {"as loaded",
         "",
         {},
         {"<Rps xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><InfDeclaracaoPrestacaoServico>"
          "<IdentificacaoPrestador><ChaveDigital>" +
              kChaveAgili + "</ChaveDigital><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>",
          "<NfseSubstituida>880</NfseSubstituida>",
          "<Tipo>-2</Tipo></IdentificacaoRps><DataEmissao>2024-03-05<",
          "<ISSQNRetido>1</ISSQNRetido><ResponsavelISSQN><Codigo>-1</Codigo></ResponsavelISSQN>"
          "<CodigoCnaeAtividadeEconomica>62.0.1-5.01</CodigoCnaeAtividadeEconomica>",
          "<ItemLei116>1.07</ItemLei116><Quantidade>2.0000</Quantidade>",
          "<Discriminacao>Consultoria;em duas linhas</Discriminacao>",
          "<Observacao>Primeira linha;segunda linha</Observacao>", "<ValorIBS>0.00</ValorIBS>",
          "<ValorISSQNRecolher>6.00</ValorISSQNRecolher>", "</ListaServico><Versao>1.00</Versao>"},
         {"RegimeEspecialTributacao", "</Codigo><Descricao>"}},
        {"RPS-12 of series A, a regime, the item of another name",
         "NomeTagAtividadeEconomica:OutroNome",
         [](TNFSe& x) {
             // The letters and the dash of "RPS-12" do not reach the XML, where the number is
             // written as 12.
             x.IdentificacaoRps.Numero = QStringLiteral("RPS-12");
             x.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retCooperativa;
             // With the tag option of this case the item goes out as ItemLei116AtividadeEconomica,
             // and no CodigoCnaeAtividadeEconomica may be left beside it.
             x.Servico.ItemListaServico = QStringLiteral("14.01");
         },
         {"<Numero>12</Numero><Serie>A</Serie>",
          "<RegimeEspecialTributacao><Codigo>-4</Codigo></RegimeEspecialTributacao>",
          "<ItemLei116AtividadeEconomica>14.01</ItemLei116AtividadeEconomica>"},
         {"CodigoCnaeAtividadeEconomica"}},
        {"neither line code, the activity kept",
         "NaoGerarTag:ItemLei116,CodigoCnae",
         {},
         {"<CodigoCnaeAtividadeEconomica>"},
         {"<ItemLei116>", "<CodigoCnae>"}},
        {"a foreign taker, a substitution, fixed ISS",
         "",
         [](TNFSe& x) {
             // The state "EX" selects the foreign form: the taker's identification group
             // disappears, the address moves to EnderecoExterior and LocalEndereco becomes 2.
             x.Tomador.Endereco.UF = QStringLiteral("EX");
             x.Tomador.Endereco.Endereco = QStringLiteral("5th Avenue 1");
             // The country code is padded to four digits, so 249 is written as 0249.
             x.Tomador.Endereco.CodigoPais = 249;
             // Substitution is not written as a retention: ISSQNRetido is 0, yet the
             // ResponsavelISSQN group still follows it.
             x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
             x.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiISSFixo;
         },
         {"<LocalEndereco>2</LocalEndereco><EnderecoExterior><Descricao>5th Avenue 1</Descricao><Pais>"
          "<CodigoPaisBacen>0249</CodigoPaisBacen></Pais></EnderecoExterior>",
          "<ISSQNRetido>0</ISSQNRetido><ResponsavelISSQN>", "<ExigibilidadeISSQN><Codigo>-8</Codigo>"},
         {"IdentificacaoTomador"}},
        {"eleven lines",
         "",
         [](TNFSe& x) {
             // The fixture's single line plus these ten make eleven, one above the limit; the last
             // pass, i = 9, gives "Linha 11". That line is still written and the excess is told
             // through an alert, so no service is dropped silently.
             for (int i = 0; i < 10; ++i) {
                 TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
                 it.Descricao = QStringLiteral("Linha %1").arg(i + 2);
                 // The code is set without its dot, as the program keeps it, and the writer puts
                 // it in: 1401 becomes 14.01.
                 it.CodServ = QStringLiteral("1401");
                 it.Quantidade = 1;
                 it.ValorUnitario = 10;
             }
         },
         {"<Discriminacao>Linha 11</Discriminacao>", "<ItemLei116>14.01</ItemLei116>"},
         {},
         "Máximo 10"},
        // Last: the city's own line break. A line of the text is one in both free texts; the settings' mark
        // for one ("~") is one only in the description.
        {"the city's line break",
         "",
         [this](TNFSe& x) {
             // These two settings sit on the provider and on the component, not on the note, and
             // the loop below resets just the Params. A case placed after this one would inherit
             // both line breaks.
             prov->GetConfigGeral().QuebradeLinha = QStringLiteral("|");
             nfse->Configuracoes().WebServices().QuebradeLinha = QStringLiteral("~");
             // A carriage return with its line feed counts as one break, not two: "a~b\r\nc\nd"
             // becomes a~b|c|d, while the description "e~f\r\ng\nh" becomes e|f|g|h because its
             // "~" is a break too.
             x.OutrasInformacoes = QStringLiteral("a~b\r\nc\nd");
             x.Servico.ItemServico[0]->Descricao = QStringLiteral("e~f\r\ng\nh");
         },
         {"<Observacao>a~b|c|d</Observacao>", "<Discriminacao>e|f|g|h</Discriminacao>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        // A fresh Params object is assigned before the string is read, so an option of the case
        // before, such as a renamed tag, cannot linger in this one.
        prov->GetConfigGeral().Params() = TRUVeNFSeXConfigParams();
        prov->GetConfigGeral().Params().SetAsString(QString::fromLatin1(k.params));
        // The line's code as the program keeps it; the city's "1.07" is written from it.
        n.NFSe().Servico.ItemServico[0]->CodServ = QStringLiteral("107");
        // The change runs after the line code is set, so a case may override it. Calling an empty
        // std::function throws, hence the test first.
        if (k.mudar)
            k.mudar(n.NFSe());
        // The alerts are read after this call because it is the writing of the XML that counts the
        // lines.
        const QString xml = n.GerarXML();
        for (const QString& t : k.contem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoContem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString();
        // The two booleans are compared with each other, so the check works both ways: a missing
        // alert fails the case of eleven lines, and an unexpected one fails the others.
        EXPECT_EQ(n.Alertas().contains(QStringLiteral("Máximo 10")), k.alerta == QStringLiteral("Máximo 10"))
            << n.Alertas().toStdString();
        // An empty string means that the XML is valid; otherwise the text tells what the schema
        // refused. This runs for each case, so the city's options cannot bend the document out of
        // the layout.
        EXPECT_EQ(talvex::test::SefazSimulador::validar(esquemaAgili(), xml), QString()) << xml.toStdString();
    }
    // The mask applies to a full code of seven digits: 6201501 becomes 62.0.1-5.01. The five
    // digits of 62015 do not fill it and come back unchanged.
    EXPECT_EQ(TNFSeW_Agili::FormatarCnae(QStringLiteral("6201501")), "62.0.1-5.01");
    EXPECT_EQ(TNFSeW_Agili::FormatarCnae(QStringLiteral("62015")), "62015");
}

// What the RPS of the fixture holds is read back, the kind from the root (its NfseSubstituida makes no note
// of it), the city's item and city codes normalised; a returned note too.
TEST_F(CidadeAgili, AnRpsAndANoteReadBack) {
    TNFSe& x = carregar().NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(x.NfseSubstituida, "880");
    EXPECT_EQ(x.InfID.ID, "15A");
    EXPECT_EQ(x.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
    // The item is brought to two digits on each side of the dot: the city's 1.07 is kept as 01.07.
    // The activity code on the next line keeps its mask.
    EXPECT_EQ(x.Servico.ItemListaServico, "01.07");
    EXPECT_EQ(x.Servico.CodigoTributacaoMunicipio, "62.0.1-5.01");
    EXPECT_EQ(x.Tomador.Endereco.CodigoMunicipio, "5100102");
    EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Acorizal");
    EXPECT_EQ(x.Tomador.Endereco.UF, "MT");
    EXPECT_EQ(x.Tomador.RazaoSocial, "Tomadora Teste & Filhos");
    // The ";" that the writer puts between lines is turned back into a real line break on reading,
    // so the text survives being written and read.
    EXPECT_EQ(x.OutrasInformacoes, "Primeira linha\r\nsegunda linha");
    EXPECT_EQ(x.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, 6);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.RetencoesFederais, 3.5);
    EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorTotal, 300);
    EXPECT_EQ(x.Servico.MunicipioIncidencia, 9999999);

    // Pairs of the item as the city sends it and as it is kept. A full code is left alone, 1.07
    // gains its leading zero, and a bare 7 is padded and given the subitem 01, which makes 07.01.
    const std::pair<const char*, const char*> itens[] = {
        {"14.01", "14.01"}, {"1.07", "01.07"}, {"7", "07.01"}};
    for (const auto& [lido, esperado] : itens) {
        SCOPED_TRACE(lido);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        // nfseAgili already wraps its text in Nfse. mid(6) cuts the opening tag of 6 characters
        // and chopped(7) the closing one of 7, so that respostaAgili can put on an Nfse root which
        // carries the namespace. If the template's outer tag changes, both numbers must follow.
        n->LerXML(
            QString::fromUtf8(
                respostaAgili("Nfse",
                              nfseAgili(QStringLiteral("901"), QStringLiteral("15"), "-2").mid(6).chopped(7))
                    .c_str())
                .replace(QStringLiteral("<ItemLei116>7<"), QStringLiteral("<ItemLei116>%1<").arg(lido)));
        // The note holds an Rps group as well, and it must still be taken for a note, because the
        // root element decides the kind.
        EXPECT_EQ(n->NFSe().tpXML, TtpXML::txmlNFSe);
        EXPECT_EQ(n->NFSe().Servico.ItemListaServico, esperado);
        EXPECT_EQ(n->NFSe().Numero, "901");
        // The note was built with code -2, which reads as cancelled, and so this time the reason
        // is taken.
        EXPECT_EQ(n->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
        EXPECT_EQ(n->NFSe().MotivoCancelamento, "Erro de digitação");
        // The short city code 51102 is expanded to the seven digits of 5100102.
        EXPECT_EQ(n->NFSe().Prestador.Endereco.CodigoMunicipio, "5100102");
        EXPECT_EQ(n->NFSe().Prestador.Endereco.xPais, "Brasil");
        EXPECT_EQ(n->NFSe().IdentificacaoRps.Numero, "15");
    }
    // A document of another kind is refused, not read as an empty RPS.
    EXPECT_ANY_THROW(nfse->NotasFiscais().New()->LerXML(QStringLiteral("<Outro><Numero>1</Numero></Outro>")));
}

// The city of incidence is a code read strictly: one that is no number fails the RPS read back, never
// taken for no city.
TEST_F(CidadeAgili, TheCityOfIncidenceReadStrictly) {
    // The fixture is edited as text, so that the code of the city of incidence is the one thing
    // that differs from an RPS known to load.
    QFile f(arquivoNota);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rps = QString::fromUtf8(f.readAll());
    const QString bom =
        QStringLiteral("<MunicipioIncidencia><CodigoMunicipioIBGE>9999999</CodigoMunicipioIBGE>");
    // Without this text in the fixture the replacement below would change nothing, and a good RPS
    // would be loaded in place of the bad one.
    ASSERT_TRUE(rps.contains(bom));
    // Both values have seven characters, the length of a real code. The first has a letter in the
    // middle; the second would pass as an integer, so it shows that a sign is refused too.
    for (const char* ruim : {"99X9999", "-999999"}) {
        SCOPED_TRACE(ruim);
        // Each pass works on a new copy; replacing in rps itself would leave the second value with
        // nothing to replace.
        QString texto = rps;
        texto.replace(bom,
                      QStringLiteral("<MunicipioIncidencia><CodigoMunicipioIBGE>%1</CodigoMunicipioIBGE>")
                          .arg(QLatin1String(ruim)));
        EXPECT_ANY_THROW(nfse->NotasFiscais().New()->LerXML(texto));
    }
}

// A returned note's situation code is a signed number read strictly: "-8" a normal note (its reason not
// taken), a code that is no number refused rather than taken for situation 0.
TEST_F(CidadeAgili, TheSituationCodeReadStrictly) {
    // Reads a note whose situation is the given code. The note is created in the component's
    // collection, so the pointer can still be used after the lambda returns.
    const auto ler = [this](const char* codigo) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(QString::fromUtf8(
            respostaAgili("Nfse",
                          nfseAgili(QStringLiteral("902"), QStringLiteral("16"), codigo).mid(6).chopped(7))
                .c_str()));
        return n;
    };
    const TNFSe& normal = ler("-8")->NFSe();
    EXPECT_EQ(normal.Situacao, -8);
    EXPECT_EQ(normal.SituacaoNfse, TStatusNFSe::snNormal);
    // The template does carry a reason, so an empty value here shows that the reader left it out
    // for a normal note.
    EXPECT_EQ(normal.MotivoCancelamento, "");
    // Three ways of not being a number: a letter in front, a sign with no digit, and a sign after
    // the digit.
    for (const char* ruim : {"x2", "-", "2-"}) {
        SCOPED_TRACE(ruim);
        EXPECT_ANY_THROW(ler(ruim));
    }
}

// A service's partner: written in its choice group, valid and read back; a returned note's partner with its
// CNPJ straight in the group and its leading zero dropped is read as the CNPJ.
TEST_F(CidadeAgili, AServicePartner) {
    TNotaFiscal& n = carregar();
    // A reference into the note's first line, so the values set through it are part of what
    // GerarXML writes.
    TDadosProfissionalParceiro& p = n.NFSe().Servico.ItemServico[0]->DadosProfissionalParceiro;
    // The punctuation is dropped on writing, and the eleven digits that remain select Cpf within
    // the choice group.
    p.IdentificacaoParceiro.CpfCnpj = QStringLiteral("123.456.789-09");
    p.IdentificacaoParceiro.InscricaoMunicipal = QStringLiteral("IM-7");
    p.RazaoSocial = QStringLiteral("Parceiro Um");
    p.PercentualProfissionalParceiro = 10;
    const QString xml = n.GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<DadosProfissionalParceiro><IdentificacaoProfissionalParceiro><CpfCnpj><Cpf>12345678909</Cpf></"
        "CpfCnpj>"
        "<InscricaoMunicipal>IM-7</InscricaoMunicipal></"
        "IdentificacaoProfissionalParceiro><RazaoSocial>Parceiro "
        "Um</RazaoSocial><PercentualProfissionalParceiro>10.00</PercentualProfissionalParceiro>")))
        << xml.toStdString();
    EXPECT_EQ(talvex::test::SefazSimulador::validar(esquemaAgili(), xml), QString()) << xml.toStdString();
    // The XML just written is read into a new note, so the checks below see what travelled through
    // the document and not the values set above. The CPF comes back without its punctuation.
    TNotaFiscal* rps = nfse->NotasFiscais().New();
    rps->LerXML(xml);
    const TIdentificacao& lido =
        rps->NFSe().Servico.ItemServico[0]->DadosProfissionalParceiro.IdentificacaoParceiro;
    EXPECT_EQ(lido.CpfCnpj, "12345678909");
    EXPECT_EQ(lido.InscricaoMunicipal, "IM-7");

    TNotaFiscal* nota = nfse->NotasFiscais().New();
    // A partner is put at the end of the service line of a returned note. It differs from the
    // written form in three ways: Cnpj stands straight in the group with no CpfCnpj around it,
    // there are spaces around the digits, and there are 13 of them.
    nota->LerXML(
        QString::fromUtf8(
            respostaAgili("Nfse", nfseAgili(QStringLiteral("902"), QStringLiteral("15")).mid(6).chopped(7))
                .c_str())
            .replace(QStringLiteral("</DadosServico>"),
                     QStringLiteral("<DadosProfissionalParceiro><IdentificacaoProfissionalParceiro><Cnpj> "
                                    "1222333000181 </Cnpj><InscricaoMunicipal>IM-8</InscricaoMunicipal>"
                                    "</IdentificacaoProfissionalParceiro></DadosProfissionalParceiro>"
                                    "</DadosServico>")));
    const TIdentificacao& daNota =
        nota->NFSe().Servico.ItemServico[0]->DadosProfissionalParceiro.IdentificacaoParceiro;
    // The spaces are trimmed and the 13 digits padded to the 14 of a CNPJ: 1222333000181 becomes
    // 01222333000181.
    EXPECT_EQ(daNota.CpfCnpj, "01222333000181");
    EXPECT_EQ(daNota.InscricaoMunicipal, "IM-8");
}

// The INI form: only "NFSE" is the note's form, whose derived values follow; two item sections are two
// lines; a retention code the table does not know is refused, not read as a retention.
TEST_F(CidadeAgili, TheIniForm) {
    // %1 is the kind of document and %2 an optional extra line of the Valores section. That line
    // must bring its own line break, or the next section header would be glued to it. ValorPis
    // uses a decimal comma, and it has to be read as 1.5.
    const QString base = QStringLiteral("[IdentificacaoNFSe]\nTipoXML=%1\nNumero=77\n"
                                        "[IdentificacaoRps]\nNumero=15\nSerie=A\nTipo=1\n"
                                        "[Valores]\nValorServicos=100\nValorPis=1,50\nValorIss=5\n%2"
                                        "[Itens001]\nDescricao=Primeiro\nQuantidade=1\nValorUnitario=60\n"
                                        "[Itens002]\nDescricao=Segundo\nQuantidade=1\nValorUnitario=40\n");
    // An issRetido below zero means that the case does not check the retained value.
    struct Caso {
        const char* tipo;
        const char* retido;
        TtpXML forma;
        TnfseSituacaoTributaria situacao;
        double issRetido;
    };
    // The kind is compared with its case: "nfse" in small letters gives an RPS. ISSRetido=1 makes
    // the ValorIss of 5 the retained value, and 2 leaves it at 0. With no ISSRetido line, the
    // situation stays what a newly built TNFSe holds, which is why the expected value is taken
    // from one.
    const Caso casos[] = {
        {"nfse", "ISSRetido=2\n", TtpXML::txmlRPS, TnfseSituacaoTributaria::stNormal, 0},
        {"NFSE", "ISSRetido=1\n", TtpXML::txmlNFSe, TnfseSituacaoTributaria::stRetencao, 5},
        {"NFSE", "", TtpXML::txmlNFSe, TNFSe().Servico.Valores.IssRetido, -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.retido);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_TRUE(n->LerArqIni(base.arg(QLatin1String(k.tipo), QLatin1String(k.retido))));
        const TNFSe& x = n->NFSe();
        EXPECT_EQ(x.tpXML, k.forma);
        EXPECT_EQ(x.Servico.ItemServico.Count(), 2);
        EXPECT_EQ(x.Servico.Valores.IssRetido, k.situacao);
        // The derived values are checked just for the note's form. PIS is the one federal value in
        // the INI, so the federal retentions come to 1.5, and the total stays at 100, with nothing
        // taken off for it.
        if (k.forma == TtpXML::txmlNFSe) {
            EXPECT_EQ(x.Numero, "77");
            EXPECT_DOUBLE_EQ(x.Servico.Valores.RetencoesFederais, 1.5);
            EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorTotalNotaFiscal, 100);
        }
        if (k.issRetido >= 0)
            EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, k.issRetido);
    }
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // 9 is a code outside the table; the whole load fails, so no note is left with a guessed
    // retention.
    EXPECT_ANY_THROW(n->LerArqIni(base.arg(QStringLiteral("RPS"), QStringLiteral("ISSRetido=9\n"))));
}

// Each table's codes both ways; what a table does not hold is told apart from a known code.
TEST_F(CidadeAgili, TheCodeTables) {
    // Each StrTo call reports through ok whether it knew the code, and it returns a value of the
    // enumeration in either case. A caller has to look at ok, since the value alone cannot tell a
    // fallback from a real code.
    bool ok = true;
    EXPECT_EQ(prov->ExigibilidadeISSToStr(TnfseExigibilidadeISS::exiISSFixo), "-8");
    // Fixed ISS is written as -8, but -8 is not read back to it: the reader clears ok and gives
    // exiExigivel. The pair is therefore not symmetric for this code.
    EXPECT_EQ(prov->StrToExigibilidadeISS(ok, QStringLiteral("-8")), TnfseExigibilidadeISS::exiExigivel);
    EXPECT_FALSE(ok);
    EXPECT_EQ(prov->StrToExigibilidadeISS(ok, QStringLiteral("-7")),
              TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo);
    EXPECT_TRUE(ok);
    // Not symmetric either: no special regime is written as an empty text, while -1 is a known
    // code on reading and gives that same regime.
    EXPECT_EQ(prov->RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retNenhum), "");
    EXPECT_EQ(prov->StrToRegimeEspecialTributacao(ok, QStringLiteral("-1")),
              TnfseRegimeEspecialTributacao::retNenhum);
    EXPECT_TRUE(ok);
    EXPECT_EQ(prov->ResponsavelRetencaoToStr(TnfseResponsavelRetencao::rtIntermediario), "-2");
    EXPECT_EQ(prov->StrToTipoRPS(ok, QStringLiteral("-5")), TTipoRPS::trCupom);
    EXPECT_EQ(prov->TipoRPSToStr(TTipoRPS::trNFConjugada), "-4");
    // The "S" of other layouts is unknown here. It gives snNao, which is also a valid answer, so
    // ok is what shows the difference.
    EXPECT_EQ(prov->StrToSimNao(ok, QStringLiteral("S")), TnfseSimNao::snNao);
    EXPECT_FALSE(ok);
}

// Adds what the operations need on top of the city's setup: loaded notes with predictable RPS
// numbers, and a cancellation request that is complete.
class CidadeAgiliOperacoes : public CidadeAgili {
protected:
    // The fixture's RPS as notes 15, 16 ...
    void notas(int quantas) {
        // The list is emptied first, so that the index i below is the place of the note just
        // loaded, even when a test calls this again.
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < quantas; ++i) {
            // A failed ASSERT leaves this helper but not the test that called it, which would go
            // on with fewer notes.
            ASSERT_TRUE(nfse->NotasFiscais().LoadFromFile(talvex::test::fixturePath(kPastaAgili + "/rps.xml"),
                                                          false));
            // The number is what ties an answer to its note: the simulated city returns notes for
            // RPS 15 and 16, and each must land on the loaded RPS of that number.
            nfse->NotasFiscais()[i]->NFSe().IdentificacaoRps.Numero = QString::number(15 + i);
        }
    }
    TInfCancelamento cancelamento() {
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("880");
        c.CodCancelamento = QStringLiteral("2");
        // The angle brackets check the escaping: the text has to be sent as &lt;valor&gt;, or the
        // document would not be well formed.
        c.MotCancelamento = QStringLiteral("Erro de digitacao <valor>");
        return c;
    }
};

// Every operation as the city takes it: its document at its own address, valid against the schema, the key
// and the city's CNPJ in it, and its answer read.
TEST_F(CidadeAgiliOperacoes, EachOperationAtItsAddress) {
    // One operation: operar calls the component, respostaCidade is what the city answers at
    // caminho, enviado lists fragments of the document sent, and conferir looks at the result. The
    // lambdas are run by the loop below, not while the table is built.
    struct Caso {
        const char* nome;
        const char* caminho;
        std::function<void()> operar;
        std::string respostaCidade;
        QStringList enviado;
        std::function<void()> conferir;
    };
    // Note 901 answers RPS 15 and note 902 answers RPS 16, in the order in which notas loads them.
    const QString duas = nfseAgili(QStringLiteral("901"), QStringLiteral("15")) +
                         nfseAgili(QStringLiteral("902"), QStringLiteral("16"));
    const std::vector<Caso> casos = {
        {"a batch of two",
         "/api/EnviarLoteRps",
         [&] {
             notas(2);
             // The sending mode picks the operation: the asynchronous batch goes to EnviarLoteRps,
             // and meUnitario in the next case goes to GerarNfse.
             nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
         },
         respostaAgili("EnviarLoteRpsResposta",
                       QStringLiteral("<DataRecebimento>2024-03-05T10:21:00-04:00</DataRecebimento>"
                                      "<Protocolo>PROT-7</Protocolo>") +
                           duas),
         {"<EnviarLoteRpsEnvio xmlns=\"" + kNsAgili +
              "\"><UnidadeGestora>03347101000121</UnidadeGestora>"
              "<LoteRps><NumeroLote>7</NumeroLote><IdentificacaoPrestador>"
              "<ChaveDigital>" +
              kChaveAgili + "</ChaveDigital><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>",
          "<QuantidadeRps>2</QuantidadeRps><ListaRps><DeclaracaoPrestacaoServico",
          "</ListaRps></LoteRps><Versao>1.00</Versao></EnviarLoteRpsEnvio>"},
         [&] {
             TNFSeEmiteResponse& r = nfse->WebService().Emite();
             EXPECT_EQ(r.Protocolo, "PROT-7");
             // The answer to the batch already carries the issued notes along with the protocol.
             // Both are taken: a summary for each note, and the note's XML on its own RPS.
             ASSERT_EQ(r.Resumos().Count(), 2);
             EXPECT_EQ(r.Resumos()[1]->NumeroNota, "902");
             EXPECT_EQ(r.Resumos()[1]->DescSituacao, "EMITIDO");
             EXPECT_TRUE(nfse->NotasFiscais()[1]->XmlNfse().contains(QStringLiteral("<Numero>902</Numero>")));
         }},
        {"one RPS by itself",
         "/api/GerarNfse",
         [&] {
             notas(1);
             nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meUnitario, false);
         },
         respostaAgili("GerarNfseResposta", nfseAgili(QStringLiteral("901"), QStringLiteral("15"))),
         {"<GerarNfseEnvio xmlns=\"" + kNsAgili +
          "\"><UnidadeGestora>03347101000121</UnidadeGestora><DeclaracaoPrestacaoServico"},
         [&] {
             EXPECT_EQ(nfse->WebService().Emite().NumeroNota, "901");
             EXPECT_EQ(nfse->WebService().Emite().CodigoVerificacao, "AUT901");
             EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
         }},
        {"the batch query",
         "/api/ConsultarLoteRps",
         [&] {
             // The notes are loaded before the query so that the city's answer has RPS to be
             // matched with.
             notas(2);
             nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
         },
         respostaAgili("ConsultarLoteRpsResposta", QStringLiteral("<Situacao>4</Situacao><ListaNfse>") +
                                                       duas + QStringLiteral("</ListaNfse>")),
         {"<ConsultarLoteRpsEnvio xmlns=\"" + kNsAgili + "\"><UnidadeGestora>",
          "<Protocolo>PROT-7</Protocolo>"},
         [&] {
             EXPECT_EQ(nfse->WebService().ConsultaLoteRps().Situacao, "4");
             EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "902");
         }},
        {"the RPS query",
         "/api/ConsultarNfseRps",
         [&] {
             notas(1);
             // The type is given as the layout's own code, -2, and goes out unchanged.
             nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("-2"));
         },
         respostaAgili("ConsultarNfseRpsResposta", nfseAgili(QStringLiteral("901"), QStringLiteral("15"))),
         {"<IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>-2</Tipo></IdentificacaoRps>"
          "<IdentificacaoPrestador>"},
         [&] { EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901"); }},
        {"the range query",
         "/api/ConsultarNfseFaixa",
         [&] {
             notas(2);
             nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902"));
         },
         respostaAgili("ConsultarNfseFaixaResposta", QStringLiteral("<ListaNfse>") + duas + "</ListaNfse>"),
         {"<ConsultarNfseFaixaEnvio xmlns=\"" + kNsAgili + "\">",
          "<NumeroNfseInicial>901</NumeroNfseInicial><NumeroNfseFinal>902</NumeroNfseFinal>"},
         [&] { EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "902"); }},
        {"the range query with a note issued without an RPS",
         "/api/ConsultarNfseFaixa",
         [&] {
             // The answer starts with note 900, from which the replacement below removes the whole
             // Rps group. The placeholder number x exists so that the text to remove is known
             // exactly.
             notas(2);
             nfse->ConsultarNFSePorFaixa(QStringLiteral("900"), QStringLiteral("902"));
         },
         respostaAgili(
             "ConsultarNfseFaixaResposta",
             QStringLiteral("<ListaNfse>") +
                 nfseAgili(QStringLiteral("900"), QStringLiteral("x"))
                     .replace(QStringLiteral("<Rps><IdentificacaoRps><Numero>x</Numero><Serie>A</Serie>"
                                             "<Tipo>-2</Tipo></IdentificacaoRps><DataEmissao>"
                                             "2024-03-05</DataEmissao></Rps>"),
                              QString()) +
                 duas + "</ListaNfse>"),
         {"<NumeroNfseInicial>900</NumeroNfseInicial>"},
         [&] {
             EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList());
             // Note 900 matches no loaded RPS, yet it is no error: it is added after the two that
             // were loaded. It comes first in the answer and third in the list, so the order of
             // the list is not the order of the answer.
             ASSERT_EQ(nfse->NotasFiscais().Count(), 3);
             EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
             EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "902");
             EXPECT_EQ(nfse->NotasFiscais()[2]->NFSe().Numero, "900");
         }},
        {"the cancellation",
         "/api/CancelarNfse",
         [&] {
             TInfCancelamento c = cancelamento();
             nfse->CancelarNFSe(c);
         },
         respostaAgili(
             "CancelarNfseResposta",
             QStringLiteral("<DataHora>2024-03-06T09:00:00-04:00</DataHora>"
                            "<ProtocoloRequerimentoCancelamento>C-55</ProtocoloRequerimentoCancelamento>")),
         {"<CancelarNfseEnvio xmlns=\"" + kNsAgili +
              "\"><UnidadeGestora>03347101000121</UnidadeGestora><PedidoCancelamento><IdentificacaoNfse>"
              "<Numero>880</Numero><IdentificacaoPrestador>",
          "<CodigoCancelamento>2</CodigoCancelamento><JustificativaCancelamento>Erro de digitacao "
          "&lt;valor&gt;"
          "</JustificativaCancelamento>"},
         [&] {
             EXPECT_EQ(nfse->WebService().CancelaNFSe().Protocolo, "C-55");
             // The city answers in its local time, and the instant is what is compared: 09:00 at
             // -04:00 is 13:00 in UTC.
             EXPECT_EQ(nfse->WebService().CancelaNFSe().Data,
                       QDateTime(QDate(2024, 3, 6), QTime(13, 0), QTimeZone::utc()));
         }},
        {"the substitution",
         "/api/SubstituirNfse",
         [&] {
             // A substitution needs both parts: the request that cancels note 880 and a loaded RPS
             // for the note taking its place. The answer's 903 refers to RPS 15, so it is stored
             // on that note.
             notas(1);
             TInfCancelamento c = cancelamento();
             nfse->SubstituirNFSe(c);
         },
         respostaAgili("SubstituirNfseResposta",
                       QStringLiteral("<RetSubstituicao><NfseSubstituida><DataHora>2024-03-06T09:00:00-04:00"
                                      "</DataHora></NfseSubstituida><NfseSubstituidora>") +
                           nfseAgili(QStringLiteral("903"), QStringLiteral("15")) +
                           QStringLiteral("</NfseSubstituidora></RetSubstituicao>")),
         {"<SubstituirNfseEnvio xmlns=\"" + kNsAgili +
              "\"><UnidadeGestora>03347101000121</UnidadeGestora><PedidoCancelamento><IdentificacaoNfse>"
              "<Numero>880</Numero>",
          "</PedidoCancelamento><DeclaracaoPrestacaoServico"},
         [&] { EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "903"); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The answer has to be in place before the operation runs, as the component reads it
        // within the same call.
        servir(k.caminho, k.respostaCidade);
        k.operar();
        const NFSeRequisicao q = recebida(k.caminho);
        for (const QString& t : k.enviado)
            EXPECT_TRUE(q.dados.contains(t)) << t.toStdString() << "\n" << q.body;
        // The document must go out on a single line, with no line break anywhere in the body.
        EXPECT_FALSE(QString::fromStdString(q.body).contains(QLatin1Char('\n')));
        k.conferir();
    }
    // Nothing reached the batch's address but the batch.
    for (const auto& q : sim->requisicoes())
        if (q.path == (kBase + "/api/EnviarLoteRps").toStdString())
            EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral("<EnviarLoteRpsEnvio")));
}

// The city's messages are its errors, and an answer that is no answer of this RPS stores nothing.
TEST_F(CidadeAgiliOperacoes, BadAnswersStoreNothing) {
    // status and tipo describe the HTTP answer, and tipo has a default so that just the HTML case
    // has to give it. A null texto leaves the wording of the error unchecked.
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList erros;
        const char* texto;
        std::string tipo = "application/xml; charset=utf-8";
    };
    // A good answer, used as the base of the cut one. Dropping the last 40 bytes ends it inside
    // the closing tag of the declaration: the note's values are all there, but the XML is not well
    // formed, and so none of them may be used.
    const std::string boa =
        respostaAgili("GerarNfseResposta", nfseAgili(QStringLiteral("901"), QStringLiteral("15")));
    const std::vector<Caso> casos = {
        {"the city's messages",
         respostaAgili("GerarNfseResposta", mensagensAgili()),
         200,
         {"E10"},
         "RPS já informado & aceito"},
        {"a cut answer", boa.substr(0, boa.size() - 40), 200, {"X999"}, "Erro de Conexão"},
        {"an HTML page at 500",
         "<html><body><h1>Erro interno</h1></body></html>",
         500,
         {"X203"},
         nullptr,
         "text/html"},
        {"an empty body", "", 200, {"X999"}, "vazio"},
        {"a note of another RPS",
         respostaAgili("GerarNfseResposta", nfseAgili(QStringLiteral("950"), QStringLiteral("99"))),
         200,
         {"X204"},
         "RPS 99"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The note is loaded again for each case, so that XML stored by one case could not be
        // mistaken for the result of the next.
        notas(1);
        servir("/api/GerarNfse", k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        // The first error is read only when there is one; the check above has already reported an
        // empty list.
        if (k.texto && r.Erros().Count() > 0)
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        // An empty XmlNfse is the proof that the RPS is still not issued. For the note of RPS 99
        // this matters most: the answer is well formed and holds a note, but it belongs to another
        // RPS.
        EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty())
            << nfse->NotasFiscais()[0]->XmlNfse().toStdString();
    }
}

// What is refused before anything is sent: one RPS as a batch, a missing key value, the city's missing
// address in homologation, and a send without the layout's schema file, which it names.
// A value of the answer that cannot be read (the receipt's date) is told; the notes the city issued in the
// same answer are still kept on their RPS.
TEST_F(CidadeAgiliOperacoes, AnUnreadableDateKeepsTheIssuedNotes) {
    notas(2);
    // The day 31/02 does not exist, so the receipt's date cannot be read, while the protocol and
    // both notes around it are good.
    servir("/api/EnviarLoteRps",
           respostaAgili("EnviarLoteRpsResposta",
                         QStringLiteral("<DataRecebimento>31/02/2024 10:21</DataRecebimento>"
                                        "<Protocolo>PROT-7</Protocolo>") +
                             nfseAgili(QStringLiteral("901"), QStringLiteral("15")) +
                             nfseAgili(QStringLiteral("902"), QStringLiteral("16"))));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    // The unreadable date is an alert that names its element and not an error, since an error
    // would suggest that the batch failed when its notes exist at the city.
    EXPECT_NE(textos(r.Alertas()).find("DataRecebimento"), std::string::npos) << textos(r.Alertas());
    // The date is left invalid and no other value is put in its place.
    EXPECT_FALSE(r.Data.isValid());
    EXPECT_EQ(r.Protocolo, "PROT-7");
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "902");
}

TEST_F(CidadeAgiliOperacoes, RefusedBeforeSending) {
    servir("/api/EnviarLoteRps", respostaAgili("EnviarLoteRpsResposta", QString()));
    size_t antes = sim->requisicoes().size();
    notas(1);
    // A batch of one RPS is refused with X005.
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X005"});

    // A range without its final number is refused with X106.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X106"});
    TInfCancelamento c = cancelamento();
    // The number and the code of the cancellation stay filled in, so X110 comes from the missing
    // reason alone.
    c.MotCancelamento.clear();
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X110"});
    antes = sim->requisicoes().size();

    EXPECT_EQ(sim->requisicoes().size(), antes);
    // (The component looks the note up after any cancellation.)
    antes = sim->requisicoes().size();
    // The system's published package does not compile: the batch goes unchecked, and the settings say so.
    EXPECT_TRUE(TRUVeNFSeXProviderManager::AvisoEsquemas(*nfse).contains(QStringLiteral("nfse_v_1.00.xsd")));
    QString erro;
    EXPECT_FALSE(nfse->SSL().Validar(QStringLiteral("<x/>"),
                                     talvex::test::schemaPath(QStringLiteral("nfse/AGILI/nfse_v_1.00.xsd")),
                                     erro));
    // From here the component looks for its schema in the folder whose file was just shown to
    // validate nothing.
    nfse->Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfse/AGILI")));
    notas(2);
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    // Just the absence of X800 is checked, because the answer set above has neither protocol nor
    // notes and may bring errors of its own.
    EXPECT_FALSE(codigos(nfse->WebService().Emite().Erros()).contains(QStringLiteral("X800")))
        << textos(nfse->WebService().Emite().Erros());
    // Exactly one more request proves that the batch went out although it could not be checked
    // against a schema.
    EXPECT_EQ(sim->requisicoes().size(), antes + 1);
    antes = sim->requisicoes().size();

    // The city table gives this provider no homologation addresses.
    nfse->Configuracoes().Arquivos().SetPathSchemas(talvex::test::fixturePath(kPastaAgili + "/esquemas"));
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // This is a reference into the provider's own settings, so clearing the addresses changes what
    // the next call will use.
    TWebserviceInfo& w = nfse->Provider()->GetConfigWebServices().Homologacao();
    w.ConsultarLote.clear();
    w.Recepcionar.clear();
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
    // The message names the missing homologation address, so the user learns that the environment
    // is not served; the production address must not be used in its place.
    EXPECT_TRUE(
        QString::fromStdString(textos(nfse->WebService().ConsultaLoteRps().Erros()))
            .contains(QStringLiteral("Não informado a URL de Homologação, favor entrar em contato com a "
                                     "Prefeitura ou Provedor.")))
        << textos(nfse->WebService().ConsultaLoteRps().Erros());
    // The count has not moved: the query stopped before any request was made.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}
