// Siappa: the manager's one class and its settings; the issue message's rows (taker's nature, digits, the
// retention place, the summary, the execution option) and the message read back; the city's note read under
// the C and Brazilian locales; the emission, query, cancellation and token against the simulated city with
// its answers, broken answers among them; the checks that send nothing; the shipped city.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_siappa.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QLocale>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The city's answer: the operation's ".ExecuteResponse" in the service's namespace.
std::string respostaSiappa(const char* operacao, const QString& conteudo) {
    // The response element's name is the operation plus ".ExecuteResponse", so "ws_gera_token"
    // answers as "ws_gera_token.ExecuteResponse". The content goes in as it is, without escaping,
    // so callers pass ready XML; an empty string gives a response element with nothing inside,
    // which the tests use as the "no answer" case.
    return envelopeResposta(QString::fromLatin1(operacao) + QStringLiteral(".ExecuteResponse"),
                            QStringLiteral("xmlns=\"issqnwebev3v2\""), conteudo);
}

// The raw request text is needed here: a character reference such as &#10; would be a plain line
// break once the XML is parsed, and the check could no longer tell the two apart.
QString corpoSiappa(const talvex::test::NFSeRequisicao& q) {
    return QString::fromStdString(q.body);
}

// Scope guard for the process-wide default locale. The destructor puts the earlier one back even
// when an ASSERT leaves the test early, so a Brazilian locale does not leak into the tests that
// follow.
struct LocalidadeSiappa {
    explicit LocalidadeSiappa(const QLocale& l) { QLocale::setDefault(l); }
    ~LocalidadeSiappa() { QLocale::setDefault(antes); }
    // This initializer runs before the constructor's body, so it captures the default locale that
    // was in force before setDefault replaces it. Assigned after that call, it would hold the new
    // one and nothing would be restored.
    QLocale antes = QLocale();
};

// The single placeholder is the note's status. The gross value has a decimal point and the ISS a
// decimal comma, so both spellings are read from one note; the description holds an entity escaped
// twice and a line break as a character reference. The tests decode it with fromLatin1, so the
// text must stay plain ASCII.
const char* const kNotaSiappa =
    "<NFS_E_XML><cabecalho><Cab_CNPJ>12345678000195</Cab_CNPJ></cabecalho><Detalhes_NFS_e><Reg_NFS_E>"
    "<NFS_E_DATA_HORA_CAD>05/03/2024 10:20:30</NFS_E_DATA_HORA_CAD><NFS_E_NRO>77</NFS_E_NRO>"
    "<NFS_E_SERIE>U</NFS_E_SERIE><NFS_E_COD_VALIDACAO>CV77</NFS_E_COD_VALIDACAO><NFS_E_STATUS>%1"
    "</NFS_E_STATUS><NFS_E_TOM_CPF_CNPJ>98765432000198</NFS_E_TOM_CPF_CNPJ><NFS_E_TOM_NOME_RSO>Tomadora"
    "</NFS_E_TOM_NOME_RSO><NFS_E_TOM_END_CID>Pirapetinga</NFS_E_TOM_END_CID><NFS_E_DES_DET>Ana &amp;amp; "
    "Cia &lt;b&gt;&#10;segunda "
    "linha</NFS_E_DES_DET><NFS_E_VLR_BRUTO>1500.00</NFS_E_VLR_BRUTO><NFS_E_VLR_ISSQN>30,00"
    "</NFS_E_VLR_ISSQN><NFS_E_ALQ_APL>2.00</NFS_E_ALQ_APL><NFS_E_DES_RES>Resumo</NFS_E_DES_RES>"
    "</Reg_NFS_E></Detalhes_NFS_e></NFS_E_XML>";

} // namespace

// proSiappa has one class whatever the version; it sends one note per call as a synchronous batch and says
// so, with the client certificate.
TEST(SiappaGerenciador, OneClassForEveryVersion) {
    // The empty string stands for a city with no "Versao" line at all, since the key is left out
    // of the parameters rather than written blank.
    for (const char* versao : {"", "1.00", "2.04"}) {
        SCOPED_TRACE(versao);
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=MG\nProvedor=Siappa\n%1")
                .arg(*versao ? QStringLiteral("Versao=") + QLatin1String(versao) : QString())
                .split(QLatin1Char('\n'));
        // The same code as the section name in the parameters above; the two have to be changed
        // together.
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        // An ASSERT, because p is dereferenced next: the cast gives null both for another class
        // and for no provider at all, and either ends the test here.
        ASSERT_NE(dynamic_cast<pv::TRUVeNFSeProviderSiappa*>(p.get()), nullptr);
        const TConfigGeral& g = p->GetConfigGeral();
        EXPECT_TRUE(g.UseCertificateHTTP);
        // This mode is why the emissions further down, though asked for with meAutomatico, are
        // answered and counted under "RecepcionarSincrono".
        EXPECT_EQ(g.ModoEnvio, TmodoEnvio::meLoteSincrono);
        EXPECT_TRUE(g.ServicosDisponibilizados().EnviarLoteSincrono);
        EXPECT_FALSE(g.ServicosDisponibilizados().EnviarLoteAssincrono);
        EXPECT_TRUE(g.ServicosDisponibilizados().GerarToken);
    }
}

// Shared ground of the city tests: the Siappa provider mounted on the simulated city, the note
// file, and helpers that build a complete, valid request. Tests start from these valid values and
// blank or change one thing at a time, so an expected error code points at a single cause.
class CidadeSiappa : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderSiappa>(QStringLiteral("TRUVeNFSeProviderSiappa"),
                                            QStringLiteral("nfse/ABRASF"));
        arquivoNota = arquivo(QStringLiteral("rps.ini"));
    }
    // The mode is left to the provider, which turns it into its synchronous batch.
    void emitir() { nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false); }
    // A query of note 77 with everything the city needs.
    void consultar() {
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        // The response object belongs to the web service and is the same one from call to call, so
        // it is cleared before the new query is filled in; otherwise errors of the previous query
        // could be taken for this one's.
        r.Clear();
        TInfConsultaNFSe& i = r.InfConsultaNFSe();
        i.tpConsulta = TtpConsulta::tcPorNumero;
        // First and last number are equal: the range is the one note 77.
        i.NumeroIniNFSe = i.NumeroFinNFSe = QStringLiteral("77");
        // The message carries only the year and the month of this date, as 2024 and 03; the day
        // does not travel.
        i.DataInicial = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        // A text, not a number: the leading zero has to reach the message's activity code as
        // "0107".
        i.CodServ = QStringLiteral("0107");
        i.CodVerificacao = QStringLiteral("CV77");
        nfse->ConsultarNFSe();
    }
    // Returned by value, so that a test can blank one field without touching the next call's data.
    // Number, month, service and validation code are those of consultar(), which lets one case
    // break query and cancellation alike.
    TInfCancelamento cancelamento() {
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("77");
        c.DataEmissaoNFSe = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        c.CodServ = QStringLiteral("0107");
        c.CodVerificacao = QStringLiteral("CV77");
        return c;
    }
    // Counts the requests the simulator has recorded under an operation name. Tests compare the
    // count before and after a refused call, or expect zero, to show that the check stopped it
    // before the network.
    size_t enviadas(const char* operacao) {
        // Held in a variable so that begin and end belong to the same container.
        const auto r = sim->requisicoes();
        return size_t(std::count_if(
            r.begin(), r.end(), [operacao](const auto& q) { return q.operacao == QLatin1String(operacao); }));
    }
};

// The rows: the taker's nature from the digits of its document, the documents and CEP sent as digits, the
// retention place from the service's city (the taker's when that code is not a full one) with the rate only
// outside, the summary when none is given, the e-mail option and the execution option of the environment.
TEST_F(CidadeSiappa, TheIssueMessageRows) {
    // "contem" lists pieces that must appear and "naoContem" pieces that must not. A piece that
    // spans neighbouring elements also fixes their order and shows that nothing stands between
    // them.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        bool homologacao = false;
    };
    // In the first case the retention place S is followed at once by the e-mail option, which
    // shows the rate row left out; in the second, N is followed by the rate 2.00. The execution
    // option is D in production and T in homologation.
    const Caso casos[] = {
        {"a CNPJ with its punctuation, the service in the provider's city",
         [](TNFSe&) {},
         {"<Sdt_ws_001_in_gera_nfse_token><ws_001_in_prest_insc_seq>usuario</ws_001_in_prest_insc_seq>"
          "<ws_001_in_prest_cnpj>12345678000195</ws_001_in_prest_cnpj><ws_001_in_prest_ws_senha>",
          "<ws_001_in_prest_ws_token>chave-autoriz-123</ws_001_in_prest_ws_token><ws_001_in_tom_nat>J"
          "</ws_001_in_tom_nat><ws_001_in_tom_cpf_cnpj>98765432000198</ws_001_in_tom_cpf_cnpj>",
          "<ws_001_in_tom_end_cep>36730000</ws_001_in_tom_end_cep>",
          "<ws_001_in_nfse_desc_resumida>VIDE DESCRICAO DETALHADA</ws_001_in_nfse_desc_resumida>",
          "<ws_001_in_nfse_valor_bruto>1500.00</ws_001_in_nfse_valor_bruto><ws_001_in_nfse_local_retencao>S"
          "</ws_001_in_nfse_local_retencao><ws_001_in_nfse_opcao_envio_e_mail>N",
          "<ws_001_in_opcao_execucao>D</ws_001_in_opcao_execucao></Sdt_ws_001_in_gera_nfse_token>"},
         {"aliquota_aplicada", "ws_001_in_tom_e_mail", "valor_deducoes", "xmlns"}},
        {"a CPF, a service elsewhere, an e-mail, a summary, in homologation",
         [](TNFSe& x) {
             // With its punctuation this CPF has 14 characters, as many as the bare digits of a
             // CNPJ. Only a count made after stripping it to 11 digits gives the nature F;
             // counting the text as typed would give J.
             x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09");
             // A full seven-digit code of another city: the retention place becomes N, and the
             // rate row appears with it.
             x.Servico.CodigoMunicipio = QStringLiteral("3106200");
             // The address has two effects in the message: its own row is written and the e-mail
             // option turns from N to S.
             x.Tomador.Contato.Email = QStringLiteral("a@b.com");
             // Replaces the default summary, so "VIDE" must be gone, and shows the accents dropped
             // on the way out: "Serviço de março" is sent as "Servico de marco".
             x.OutrasInformacoes = QStringLiteral("Serviço de março");
         },
         {"<ws_001_in_tom_nat>F</ws_001_in_tom_nat><ws_001_in_tom_cpf_cnpj>12345678909</"
          "ws_001_in_tom_cpf_cnpj>",
          "<ws_001_in_tom_e_mail>a@b.com</ws_001_in_tom_e_mail>",
          "<ws_001_in_nfse_desc_resumida>Servico de marco</ws_001_in_nfse_desc_resumida>",
          "<ws_001_in_nfse_local_retencao>N</ws_001_in_nfse_local_retencao><ws_001_in_nfse_aliquota_aplicada>"
          "2.00</ws_001_in_nfse_aliquota_aplicada><ws_001_in_nfse_opcao_envio_e_mail>S",
          "<ws_001_in_opcao_execucao>T</ws_001_in_opcao_execucao>"},
         {"VIDE"},
         true},
        {"a six-character service city: the taker's city decides (another one)",
         [](TNFSe& x) {
             // One digit short of 3151107, so it does not count as a city code and the taker's
             // city is looked at instead. That one is set to 3106200, hence N; the next case keeps
             // the taker's city of the file and gets S from the same short code.
             x.Servico.CodigoMunicipio = QStringLiteral("315110");
             x.Tomador.Endereco.CodigoMunicipio = QStringLiteral("3106200");
         },
         {"<ws_001_in_nfse_local_retencao>N</ws_001_in_nfse_local_retencao>"},
         {}},
        {"a six-character service city: the taker's city decides (the provider's)",
         [](TNFSe& x) { x.Servico.CodigoMunicipio = QStringLiteral("315110"); },
         {"<ws_001_in_nfse_local_retencao>S</ws_001_in_nfse_local_retencao>"},
         {"aliquota_aplicada"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Set on every pass, because the component outlives the case: the homologation of the
        // second case would otherwise carry over to the ones after it.
        nfse->Configuracoes().WebServices().Ambiente =
            k.homologacao ? TRUVeTipoAmbiente::taHomologacao : TRUVeTipoAmbiente::taProducao;
        // Loading the file again drops what the previous case changed in the note, such as the
        // taker's city of the third case, which would turn the fourth one's S into N.
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        EXPECT_EQ(n.NFSe().InfID.ID, "15");
    }
}

// The message read back (under either locale) through the same rows; "Ana &amp; Cia" as typed stays so;
// the city's note read with its status, amounts, date and free texts; what is no note of the city is
// refused, never read as an empty note.
TEST_F(CidadeSiappa, TheMessageAndTheCitysNoteRead) {
    // The two locales disagree on the decimal mark: point in C, comma in Brazilian Portuguese. A
    // conversion that followed the default locale would read "1500.00" correctly under one of them
    // only.
    for (const char* nome : {"C", "pt_BR"}) {
        SCOPED_TRACE(nome);
        LocalidadeSiappa l{QLocale(QString::fromLatin1(nome))};
        TNotaFiscal& n = carregar();
        // Two traps in one text. The bar is the note's mark for a line break and comes back as
        // carriage return and line feed; the "&amp;" was typed literally, so it has to be escaped
        // once more when written, or reading would shorten it to "&".
        n.NFSe().Servico.Discriminacao = QStringLiteral("Ana &amp; Cia|segunda linha");
        n.NFSe().Tomador.Contato.Email = QStringLiteral("a@b.com");
        const QString xml = n.GerarXML();
        // Read into a new note, so that each value checked below comes from the message and not
        // from the note that produced it.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& x = lida->NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(x.Servico.Discriminacao, "Ana &amp; Cia\r\nsegunda linha");
        // The note has no summary, so the message carries the default "VIDE DESCRICAO DETALHADA".
        // Reading recognises that text as a filler and leaves the field empty; kept, it would turn
        // into the note's own information after one round trip.
        EXPECT_EQ(x.OutrasInformacoes, "");
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 1500);
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "98765432000198");
        EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Pirapetinga");
        EXPECT_EQ(x.Tomador.Contato.Email, "a@b.com");

        // The two codes the city's note uses. What happens with another one is covered by
        // AnUnknownStatusKeepsTheNoteWithAnAlert.
        for (const auto& [status, situacao] :
             {std::pair{"C", TStatusNFSe::snCancelado}, std::pair{"N", TStatusNFSe::snNormal}}) {
            TNotaFiscal* nota = nfse->NotasFiscais().New();
            nota->LerXML(QString::fromLatin1(kNotaSiappa).arg(QLatin1String(status)));
            const TNFSe& y = nota->NFSe();
            EXPECT_EQ(y.tpXML, TtpXML::txmlNFSe);
            EXPECT_EQ(y.SituacaoNfse, situacao);
            EXPECT_EQ(y.Numero, "77");
            EXPECT_EQ(y.CodigoVerificacao, "CV77");
            EXPECT_EQ(y.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
            // The expected value borrows the time zone of the value read, so the comparison is
            // about the date and clock time of "05/03/2024 10:20:30", day first, and does not
            // depend on the zone of the machine.
            EXPECT_EQ(y.DataEmissao,
                      QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), y.DataEmissao.timeZone()));
            // The city's note has no competence of its own here, so the moment of issue serves for
            // both.
            EXPECT_EQ(y.Competencia, y.DataEmissao);
            EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorServicos, 1500);
            // The net value equals the gross one: the ISS of 30 is not taken off, so 1500 is
            // expected and not 1470.
            EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorLiquidoNfse, 1500);
            // Written "30,00" in the note, with a comma, while the gross value and the rate have a
            // point; both must read alike under either locale.
            EXPECT_DOUBLE_EQ(y.Servico.Valores.ValorIss, 30);
            EXPECT_DOUBLE_EQ(y.Servico.Valores.Aliquota, 2);
            // Only one level of escaping is undone, the one XML itself requires: "&amp;amp;"
            // becomes "&amp;" and stays so. A second pass would give "Ana & Cia" and change what
            // the user typed.
            EXPECT_EQ(y.Servico.Discriminacao, "Ana &amp; Cia <b>\r\nsegunda linha");
            EXPECT_EQ(y.OutrasInformacoes, "Resumo");
        }
    }
    // Each broken document is paired with the name its error must mention: a note without its
    // record, a date in another format, an amount in words, and a document of another layout
    // altogether.
    const std::pair<QString, const char*> ruins[] = {
        {QStringLiteral("<NFS_E_XML><cabecalho/></NFS_E_XML>"), "Reg_NFS_E"},
        {QString::fromLatin1(kNotaSiappa)
             .arg(QStringLiteral("N"))
             .replace(QStringLiteral("05/03/2024 10:20:30"), QStringLiteral("2024-03-05 10:20")),
         "NFS_E_DATA_HORA_CAD"},
        {QString::fromLatin1(kNotaSiappa)
             .arg(QStringLiteral("N"))
             .replace(QStringLiteral("1500.00"), QStringLiteral("mil")),
         "NFS_E_VLR_BRUTO"},
        {QStringLiteral("<CompNfse><Nfse/></CompNfse>"), "CompNfse"},
    };
    for (const auto& [texto, aviso] : ruins) {
        SCOPED_TRACE(aviso);
        TNotaFiscal* nota = nfse->NotasFiscais().New();
        // A try block instead of EXPECT_THROW, because the message has to be looked at too: it
        // must name the element at fault.
        try {
            nota->LerXML(texto);
            // Reached only when LerXML returned normally, that is, when the broken document was
            // accepted.
            ADD_FAILURE() << "lido sem aviso";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(aviso))) << e.what();
        }
        // A failed reading leaves no half-filled note. In the date and amount cases the document
        // does hold the number 77, and still none of it may remain.
        EXPECT_TRUE(nota->NFSe().Numero.isEmpty());
    }
}

// The line breaks of the message: one inside a value is a character reference, one of an indented document
// goes, and no entity of the text is changed.
TEST_F(CidadeSiappa, LineBreaksInsideValuesOnly) {
    // A cast to a reference throws when the provider is of another class, so no null check is
    // needed before the calls below.
    auto& p = dynamic_cast<pv::TRUVeNFSeProviderSiappa&>(*nfse->Provider());
    // The breaks and indentation between elements vanish, while the carriage return and line feed
    // inside "x y" become a single &#10;. The "&amp;#10;" is text that merely looks like a
    // reference; it must stay as it is and not turn into a line break.
    EXPECT_EQ(p.TrocarQuebradeLinha(QStringLiteral("<?xml version=\"1.0\"?>\n<a>\r\n  <b>x\r\ny</b>\n  "
                                                   "<c>Ana &amp;amp; Cia &amp;#10;</c>\n</a>\n"),
                                    QString()),
              "<?xml version=\"1.0\"?><a><b>x&#10;y</b><c>Ana &amp;amp; Cia &amp;#10;</c></a>");
    // Text without any element comes back untouched, blanks and line break included.
    EXPECT_EQ(p.TrocarQuebradeLinha(QStringLiteral("  \n "), QString()), "  \n ");
}

// The emission: the message inside its ".Execute" element, no action, with the client certificate; the
// password and the token in the message and in no saved file; the city's answers.
TEST_F(CidadeSiappa, TheEmissionAgainstTheCitysAnswers) {
    // Builds the city's answer to an emission from status, number and optional further rows. The
    // three-argument form of arg fills the places in one pass, so nothing inside the extra rows
    // can be mistaken for a placeholder.
    const auto saida = [](const char* status, const char* numero, const QString& extra = QString()) {
        return QStringLiteral(
                   "<Sdt_ws_001_out_gera_nfse_token><ws_001_out_status_retorno>%1</ws_001_out_status_retorno>"
                   "<ws_001_out_nfse_numero>%2</ws_001_out_nfse_numero><ws_001_out_nfse_data_hora>05/03/2024 "
                   "10:20:30</ws_001_out_nfse_data_hora><ws_001_out_nfse_cod_validacao>CV77"
                   "</ws_001_out_nfse_cod_validacao><ws_001_out_nfse_url_emissao>https://cidade.teste/"
                   "n?a=1&amp;b=2"
                   "</ws_001_out_nfse_url_emissao>%3</Sdt_ws_001_out_gera_nfse_token>")
            .arg(QLatin1String(status), QLatin1String(numero), extra);
    };
    // The expected error codes also give the expected success: an empty list means that the note
    // was issued.
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const std::string boa = respostaSiappa("ws_gera_nfse_token", saida("S", "77"));
    // The case names are not mere labels: a name containing "alert" makes the loop expect one
    // alert, and "refused by the city" selects the check of the message. Renaming a case therefore
    // changes what is tested. The cut answer loses its last 90 bytes, so its closing tags are
    // missing and it is no longer well-formed XML.
    const Caso casos[] = {
        {"issued", boa, {}},
        {"issued, its date no date (an alert: the note stands)",
         respostaSiappa("ws_gera_nfse_token", saida("S", "77").replace(QStringLiteral("05/03/2024 10:20:30"),
                                                                       QStringLiteral("amanhã"))),
         {}},
        {"refused by the city",
         respostaSiappa("ws_gera_nfse_token",
                        saida("N", "",
                              QStringLiteral("<ws_001_out_codigo_retorno>12</ws_001_out_codigo_retorno>"
                                             "<ws_001_out_msg_retorno>CNPJ &lt;inválido&gt;"
                                             "</ws_001_out_msg_retorno>"))),
         {"12"}},
        {"N without a message", respostaSiappa("ws_gera_nfse_token", saida("N", "")), {""}},
        {"a status that is neither", respostaSiappa("ws_gera_nfse_token", saida("P", "")), {"X204"}},
        {"no answer element", respostaSiappa("ws_gera_nfse_token", QString()), {"X999"}},
        {"a cut answer", boa.substr(0, boa.size() - 90), {"X999"}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, 500, "text/html"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Leaves exactly one note in the list on every pass; with a second one the emission would
        // be refused, as shown after the loop.
        carregar();
        responderCom(QStringLiteral("RecepcionarSincrono"), k.corpo, k.status, k.tipo);
        emitir();
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        EXPECT_EQ(r.Alertas().Count(), QByteArray(k.nome).contains("alert") ? 1 : 0) << textos(r.Alertas());
        // Matters most for "N without a message": the city gives neither code nor text, so the
        // error code is empty, but the user must still get a description.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.trimmed().isEmpty());
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("RecepcionarSincrono"));
        EXPECT_EQ(q.soapAction, "");
        EXPECT_TRUE(corpoSiappa(q).contains(QStringLiteral(
            "<ws_gera_nfse_token.Execute xmlns=\"issqnwebev3v2\"><Sdt_ws_001_in_gera_nfse_token>")))
            << q.body;
        // Compared in the raw body: the "&amp;" of the note's text is escaped once more, and its
        // line break travels as a character reference.
        EXPECT_TRUE(corpoSiappa(q).contains(QStringLiteral("Ana &amp;amp; Cia&#10;segunda linha"))) << q.body;
        EXPECT_TRUE(corpoSiappa(q).contains(QStringLiteral("<ws_001_in_prest_ws_senha>s3nh@-do-portal<")));
        // The case with an alert is left out, since its date could not be read and there is none
        // to compare.
        if (k.erros.isEmpty() && r.Alertas().Count() == 0) {
            EXPECT_EQ(r.NumeroNota, "77");
            EXPECT_EQ(r.CodigoVerificacao, "CV77");
            EXPECT_EQ(r.Link, "https://cidade.teste/n?a=1&b=2");
            EXPECT_EQ(r.Data.date(), QDate(2024, 3, 5));
            EXPECT_EQ(r.Data.time(), QTime(10, 20, 30));
        }
        if (QByteArray(k.nome) == "refused by the city")
            EXPECT_EQ(r.Erros()[0]->Descricao, "CNPJ <inválido>");
    }
    // Without this, an empty set of saved files would let the loop below pass without having
    // checked anything.
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos()) {
        EXPECT_FALSE(a.contains("s3nh@-do-portal")) << a.toStdString();
        EXPECT_FALSE(a.contains("chave-autoriz-123")) << a.toStdString();
    }

    // Two notes are two calls: refused before anything is sent. Without a token nothing is sent either.
    const size_t antes = enviadas("RecepcionarSincrono");
    // One note from carregar() and the same file loaded on top of it make two, which is what
    // brings X003.
    carregar();
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromIniFile(arquivo(QStringLiteral("rps.ini"))));
    emitir();
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X003"});
    carregar();
    // Pointers to members let one loop blank the token, the user and the password in turn; each
    // missing one alone must be enough for X006.
    for (QString TEmitenteConfNFSe::*campo :
         {&TEmitenteConfNFSe::WSChaveAutoriz, &TEmitenteConfNFSe::WSUser, &TEmitenteConfNFSe::WSSenha}) {
        // A full copy, put back at the end of the pass, so that exactly one credential is missing
        // each time.
        TEmitenteConfNFSe e = nfse->Configuracoes().Geral().Emitente;
        (nfse->Configuracoes().Geral().Emitente.*campo).clear();
        emitir();
        EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X006"});
        nfse->Configuracoes().Geral().Emitente = e;
    }
    // Covers the four refused emissions above: the one with two notes and the three with a
    // credential missing.
    EXPECT_EQ(enviadas("RecepcionarSincrono"), antes);
}

// The note's status by its two codes: another keeps the note in force, with an alert naming it.
TEST_F(CidadeSiappa, AnUnknownStatusKeepsTheNoteWithAnAlert) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // Unlike a bad date or amount, an unknown status does not refuse the document: the rest of the
    // note is still read.
    ASSERT_NO_THROW(n->LerXML(QString::fromLatin1(kNotaSiappa).arg(QLatin1String("S"))));
    EXPECT_EQ(n->NFSe().Numero, "77");
    EXPECT_EQ(n->NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    // The alert shows the value received, so that the user can see which status was not
    // understood.
    EXPECT_TRUE(n->Alertas().contains(QStringLiteral("STATUS: 'S'"))) << n->Alertas().toStdString();
}

// The query checks, in order, each stopping it before anything is sent; the cancellation's date check.
TEST_F(CidadeSiappa, QueryAndCancellationChecks) {
    // The change receives the query, the cancellation and the issuer's settings, so that one case
    // can break the first two in the same way and expect the same code from both.
    struct Caso {
        const char* codigo;
        std::function<void(TInfConsultaNFSe&, TInfCancelamento&, TEmitenteConfNFSe&)> mudar;
    };
    // The cases follow the order of the checks, which matters only when several things are missing
    // at once, as in X108.
    const Caso casos[] = {
        {"X115", [](TInfConsultaNFSe& i, TInfCancelamento&, TEmitenteConfNFSe&) { i.DataInicial = {}; }},
        {"X108",
         [](TInfConsultaNFSe& i, TInfCancelamento& c, TEmitenteConfNFSe&) {
             i.NumeroIniNFSe.clear();
             c.NumeroNFSe.clear();
             // With number and service both missing, X108 alone shows that the number is checked
             // first and that the check stops there; otherwise X123 would appear in the list too.
             i.CodServ.clear(); // the first failure alone is reported
         }},
        {"X123",
         [](TInfConsultaNFSe& i, TInfCancelamento& c, TEmitenteConfNFSe&) {
             i.CodServ.clear();
             c.CodServ.clear();
         }},
        {"X117",
         [](TInfConsultaNFSe& i, TInfCancelamento& c, TEmitenteConfNFSe&) {
             // Two blanks count as no code at all in the query; the cancellation gets the truly
             // empty one.
             i.CodVerificacao = QStringLiteral("  ");
             c.CodVerificacao.clear();
         }},
        {"X119", [](TInfConsultaNFSe&, TInfCancelamento&, TEmitenteConfNFSe& e) { e.WSUser.clear(); }},
        {"X120", [](TInfConsultaNFSe&, TInfCancelamento&, TEmitenteConfNFSe& e) { e.WSSenha.clear(); }},
    };
    const TEmitenteConfNFSe original = nfse->Configuracoes().Geral().Emitente;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        // The last two cases blank the user and the password in the settings themselves, so these
        // are put back before every case.
        nfse->Configuracoes().Geral().Emitente = original;
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        r.Clear();
        TInfConsultaNFSe& i = r.InfConsultaNFSe();
        i.tpConsulta = TtpConsulta::tcPorNumero;
        i.NumeroIniNFSe = QStringLiteral("77");
        i.DataInicial = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        i.CodServ = QStringLiteral("0107");
        i.CodVerificacao = QStringLiteral("CV77");
        TInfCancelamento c = cancelamento();
        // Runs after both requests are complete, so that what it blanks is the only fault they
        // have.
        k.mudar(i, c, nfse->Configuracoes().Geral().Emitente);
        nfse->ConsultarNFSe();
        EXPECT_EQ(codigos(r.Erros()), QStringList{k.codigo});
        // X115 is the query's own date check and leaves the cancellation complete: it would be
        // sent and spoil the count of zero at the end. The cancellation's missing date has its own
        // code, X122, checked after the loop.
        if (QByteArray(k.codigo) != "X115") {
            nfse->CancelarNFSe(c);
            EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{k.codigo});
        }
    }
    // The last case left the password blank; with the settings restored, the missing date is the
    // only thing wrong with the cancellation below.
    nfse->Configuracoes().Geral().Emitente = original;
    TInfCancelamento c = cancelamento();
    c.DataEmissaoNFSe = {};
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X122"});
    // An absolute zero, not a difference: no query or cancellation of this whole test may have
    // reached the simulator.
    EXPECT_EQ(enviadas("ConsultarNFSe") + enviadas("Cancelar"), 0u);
}

// The query: its message; the note of that number gets the city's answer, cancelled only by the city's
// exact words; another number comes in as a new note; an answer with the city's error or without the
// answer element stores nothing.
TEST_F(CidadeSiappa, TheQueryStoresTheNoteOfItsNumber) {
    // The return code 7 is in every answer built here, the good ones included, so the status alone
    // must decide: N makes it an error and S ignores it. The message goes through fromUtf8 because
    // of its accents.
    const auto saida = [](const char* numero, const char* mensagem, const char* status = "S") {
        return respostaSiappa(
            "ws_consulta_nfse_token",
            QStringLiteral(
                "<Sdt_ws_003_out_cons_nfse_token><ws_003_out_status_retorno>%3"
                "</ws_003_out_status_retorno><ws_003_out_codigo_retorno>7</ws_003_out_codigo_retorno>"
                "<ws_003_out_msg_retorno>%2</ws_003_out_msg_retorno><ws_003_out_nfse_numero>%1"
                "</ws_003_out_nfse_numero><ws_003_out_nfse_data_hora>05/03/2024 10:20:30"
                "</ws_003_out_nfse_data_hora><ws_003_out_nfse_cod_validacao>CV77"
                "</ws_003_out_nfse_cod_validacao><ws_003_out_nfse_url_emissao>"
                "https://cidade.teste/n?a=1&amp;amp;b=2</ws_003_out_nfse_url_emissao>"
                "</Sdt_ws_003_out_cons_nfse_token>")
                .arg(QLatin1String(numero), QString::fromUtf8(mensagem), QLatin1String(status)));
    };
    TNotaFiscal& n = carregar();
    // The answer is matched to a note by this number: 77 updates this one, and 78 further down
    // finds none and is added.
    n.NFSe().Numero = QStringLiteral("77");

    responderCom(QStringLiteral("ConsultarNFSe"), saida("77", "Nota não encontrada", "N"));
    consultar();
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"7"});
    // After the city's refusal the note keeps no XML, and the list has not grown.
    EXPECT_TRUE(n.XmlNfse().isEmpty());
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    // Checked once, on the first query, as consultar() fills in the same values each time.
    // Neighbouring elements are compared as one piece, which fixes their order and shows the month
    // with two digits.
    EXPECT_TRUE(
        corpoSiappa(aceita(QStringLiteral("ConsultarNFSe")))
            .contains(QStringLiteral(
                "<ws_consulta_nfse_token.Execute xmlns=\"issqnwebev3v2\"><Sdt_ws_003_in_cons_nfse_token>"
                "<ws_003_in_prest_insc_seq>usuario</ws_003_in_prest_insc_seq><ws_003_in_prest_cnpj>"
                "12345678000195</ws_003_in_prest_cnpj><ws_003_in_prest_ws_senha>s3nh@-do-portal"
                "</ws_003_in_prest_ws_senha><ws_003_in_prest_ws_token>chave-autoriz-123"
                "</ws_003_in_prest_ws_token><ws_003_in_nfse_ano>2024</ws_003_in_nfse_ano>"
                "<ws_003_in_nfse_mes>03</ws_003_in_nfse_mes><ws_003_in_nfse_numero>77"
                "</ws_003_in_nfse_numero><ws_003_in_nfse_cod_especie>10</ws_003_in_nfse_cod_especie>"
                "<ws_003_in_nfse_cod_atividade>0107</ws_003_in_nfse_cod_atividade>"
                "<ws_003_in_nfse_cod_validacao>CV77</ws_003_in_nfse_cod_validacao>"
                "<ws_003_in_nfse_opcao_envio_e_mail>N</ws_003_in_nfse_opcao_envio_e_mail>"
                "<ws_003_in_opcao_execucao>T</ws_003_in_opcao_execucao>")));

    // The same sentence twice, differing only in letter case: the comparison is exact, so the
    // upper-case one does not cancel. As both passes use the same note, the second also shows the
    // situation going back from cancelled to normal.
    const std::pair<const char*, TStatusNFSe> casos[] = {
        {"A nfs-e de teste está cancelada", TStatusNFSe::snCancelado},
        {"A NFS-E DE TESTE ESTÁ CANCELADA", TStatusNFSe::snNormal},
    };
    for (const auto& [mensagem, situacao] : casos) {
        SCOPED_TRACE(mensagem);
        responderCom(QStringLiteral("ConsultarNFSe"), saida("77", mensagem));
        consultar();
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(n.NFSe().SituacaoNfse, situacao);
        EXPECT_EQ(n.NFSe().CodigoVerificacao, "CV77");
        // The city escapes the link twice here. XML parsing turns "&amp;amp;" into "&amp;", and
        // one further unescape gives the plain "&" of a usable address.
        EXPECT_EQ(n.NFSe().Link, "https://cidade.teste/n?a=1&b=2");
        EXPECT_EQ(r.NumeroNota, "77");
        EXPECT_EQ(r.Data.date(), QDate(2024, 3, 5));
        EXPECT_FALSE(n.XmlNfse().isEmpty());
    }

    responderCom(QStringLiteral("ConsultarNFSe"), saida("78", ""));
    consultar();
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "78");

    // An empty response element, and an answer cut after 300 bytes. Note 79 must not come in, so
    // the count stays at 2.
    for (const std::string& corpo :
         {respostaSiappa("ws_consulta_nfse_token", QString()), saida("79", "").substr(0, 300)}) {
        responderCom(QStringLiteral("ConsultarNFSe"), corpo);
        consultar();
        EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X999"});
        EXPECT_EQ(nfse->NotasFiscais().Count(), 2);
    }

    // Several notes in one answer: each stored, the last one's number and date the answer's; a date that
    // is no date refuses the answer, naming it, and stores none of its notes.
    const auto elementos = [](std::initializer_list<std::pair<const char*, const char*>> notas) {
        // One element per note, side by side in the same response, without message or return code.
        QString r;
        for (const auto& [numero, data] : notas)
            r += QStringLiteral(
                     "<Sdt_ws_003_out_cons_nfse_token><ws_003_out_status_retorno>S"
                     "</ws_003_out_status_retorno><ws_003_out_nfse_numero>%1</ws_003_out_nfse_numero>"
                     "<ws_003_out_nfse_data_hora>%2</ws_003_out_nfse_data_hora>"
                     "</Sdt_ws_003_out_cons_nfse_token>")
                     .arg(QLatin1String(numero), QLatin1String(data));
        return respostaSiappa("ws_consulta_nfse_token", r);
    };
    // The first date has no time and the second has one; both forms are accepted.
    responderCom(QStringLiteral("ConsultarNFSe"),
                 elementos({{"80", "01/02/2024"}, {"81", "02/02/2024 08:00:00"}}));
    consultar();
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    // The two notes already there plus 80 and 81, which makes 80 the one at index 2.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 4);
    EXPECT_EQ(nfse->NotasFiscais()[2]->NFSe().Numero, "80");
    EXPECT_EQ(r.NumeroNota, "81");
    EXPECT_EQ(r.Data.date(), QDate(2024, 2, 2));
    // Note 82 is good and comes before the bad one, yet it is not stored either: the answer is
    // taken whole or not at all, and the count stays at 4.
    responderCom(QStringLiteral("ConsultarNFSe"),
                 elementos({{"82", "03/02/2024"}, {"83", "4 de fevereiro"}}));
    consultar();
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X999"});
    EXPECT_NE(textos(nfse->WebService().ConsultaNFSe().Erros()).find("ws_003_out_nfse_data_hora"),
              std::string::npos);
    EXPECT_EQ(nfse->NotasFiscais().Count(), 4);
}

// The cancellation: its message, the city's message and the moment on success, its refusal, no answer.
TEST_F(CidadeSiappa, TheCancellation) {
    // Code and message are the same for both statuses, so only S or N decides whether the
    // cancellation went through.
    const auto saida = [](const char* status) {
        return respostaSiappa(
            "ws_cancela_nfse_token",
            QStringLiteral(
                "<Sdt_ws_002_out_canc_nfse_token><ws_002_out_status_retorno>%1"
                "</ws_002_out_status_retorno><ws_002_out_codigo_retorno>3</ws_002_out_codigo_retorno>"
                "<ws_002_out_msg_retorno>Cancelamento processado</ws_002_out_msg_retorno>"
                "</Sdt_ws_002_out_canc_nfse_token>")
                .arg(QLatin1String(status)));
    };
    const std::pair<std::string, QStringList> casos[] = {
        {saida("S"), {}},
        {saida("N"), {"3"}},
        {respostaSiappa("ws_cancela_nfse_token", QString()), {"X999"}},
    };
    for (const auto& [corpo, erros] : casos) {
        responderCom(QStringLiteral("Cancelar"), corpo);
        TInfCancelamento c = cancelamento();
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), erros) << textos(r.Erros());
        // The answer has no date of its own, so only the presence of a moment is checked, not its
        // value: set on success, absent after a refusal or an empty answer.
        EXPECT_EQ(r.RetCancelamento().DataHora.isValid(), erros.isEmpty());
        if (erros.isEmpty())
            EXPECT_EQ(r.RetCancelamento().MsgCanc, "Cancelamento processado");
    }
    // The cancellation identifies the note by the same data as the query but has no e-mail option;
    // the closing tags at the end of the piece show that the execution option is the last row.
    EXPECT_TRUE(
        corpoSiappa(aceita(QStringLiteral("Cancelar")))
            .contains(QStringLiteral(
                "<ws_cancela_nfse_token.Execute xmlns=\"issqnwebev3v2\"><Sdt_ws_002_in_canc_nfse_token>"
                "<ws_002_in_prest_insc_seq>usuario</ws_002_in_prest_insc_seq><ws_002_in_prest_cnpj>"
                "12345678000195</ws_002_in_prest_cnpj><ws_002_in_prest_ws_senha>s3nh@-do-portal"
                "</ws_002_in_prest_ws_senha><ws_002_in_prest_ws_token>chave-autoriz-123"
                "</ws_002_in_prest_ws_token><ws_002_in_nfse_ano>2024</ws_002_in_nfse_ano>"
                "<ws_002_in_nfse_mes>03</ws_002_in_nfse_mes><ws_002_in_nfse_numero>77"
                "</ws_002_in_nfse_numero><ws_002_in_nfse_cod_especie>10</ws_002_in_nfse_cod_especie>"
                "<ws_002_in_nfse_cod_atividade>0107</ws_002_in_nfse_cod_atividade>"
                "<ws_002_in_nfse_cod_validacao>CV77</ws_002_in_nfse_cod_validacao>"
                "<ws_002_in_opcao_execucao>T</ws_002_in_opcao_execucao></Sdt_ws_002_in_canc_nfse_token>"
                "</ws_cancela_nfse_token.Execute>")));
}

// The token: asked for without one (the four elements, no token among them), its expiry read as the city
// writes it, masked in every saved file; an answer without the token is an error; a token past its expiry
// that the settings still carry sends nothing.
TEST_F(CidadeSiappa, TheToken) {
    // Cleared first, so that the request is seen to work for a company that has no token yet.
    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz.clear();
    // Here the result elements stand directly under the response, without the "Sdt_" wrapper of
    // the other operations.
    const auto saida = [](const QString& conteudo) { return respostaSiappa("ws_gera_token", conteudo); };
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        QString token;
    };
    // The successful case comes first on purpose of the later ones: each of them expects an empty
    // token, which also shows that TK-98765-abc does not linger in the response. In the last case
    // the city does send TK-1, but with an unreadable expiry the token is not kept.
    const Caso casos[] = {
        {"a token",
         saida(QStringLiteral("<Ws_000_out_token>TK-98765-abc</Ws_000_out_token><Ws_000_out_data_expiracao>"
                              "25/12/2025 14:30</Ws_000_out_data_expiracao><Ws_000_out_msg_retorno>ok"
                              "</Ws_000_out_msg_retorno>")),
         {},
         QStringLiteral("TK-98765-abc")},
        {"refused",
         saida(
             QStringLiteral("<Ws_000_out_codigo_retorno>5</Ws_000_out_codigo_retorno><Ws_000_out_msg_retorno>"
                            "Senha inválida</Ws_000_out_msg_retorno>")),
         {"5"},
         QString()},
        {"another element", respostaSiappa("ws_gera_nfse_token", QString()), {"X213"}, QString()},
        {"an expiry that is no date",
         saida(QStringLiteral("<Ws_000_out_token>TK-1</Ws_000_out_token><Ws_000_out_data_expiracao>amanhã"
                              "</Ws_000_out_data_expiracao>")),
         {"X999"},
         QString()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("GerarToken"), k.corpo);
        nfse->GerarToken();
        TNFSeGerarTokenResponse& r = nfse->WebService().GerarToken();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.Token, k.token);
        if (k.erros.isEmpty())
            EXPECT_EQ(r.DataExpiracao,
                      QDateTime(QDate(2025, 12, 25), QTime(14, 30), r.DataExpiracao.timeZone()));
    }
    // The four expected elements run from the opening to the closing tag of the operation, so an
    // extra one, such as a token row, would break the match.
    const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarToken"));
    EXPECT_TRUE(corpoSiappa(q).contains(QStringLiteral(
        "<ws_gera_token.Execute xmlns=\"issqnwebev3v2\"><Ws_000_in_prest_insc_seq>usuario"
        "</Ws_000_in_prest_insc_seq><Ws_000_in_prest_cnpj>12345678000195</Ws_000_in_prest_cnpj>"
        "<Ws_000_in_prest_ws_senha>s3nh@-do-portal</Ws_000_in_prest_ws_senha><Ws_000_in_opc_execucao>T"
        "</Ws_000_in_opc_execucao></ws_gera_token.Execute>")))
        << q.body;
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("TK-98765-abc")) << a.toStdString();

    // The session's token, kept in the settings, past its expiry.
    TNFSeGerarTokenResponse& t = nfse->WebService().GerarToken();
    // The loop ended with a failed request, so the response holds no token now. The fields are
    // filled by hand to give the state that a successful request leaves behind.
    t.Token = QStringLiteral("TK-98765-abc");
    t.DataExpiracao = QDateTime(QDate(2025, 12, 25), QTime(14, 30));
    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz = t.Token;
    const size_t antes = enviadas("RecepcionarSincrono");
    carregar();
    emitir();
    // An expired token gives the same code as a missing one.
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X006"});
    EXPECT_EQ(enviadas("RecepcionarSincrono"), antes);
}

// The shipped table: Pirapetinga on Siappa without an address (none is published).
TEST(SiappaTabelaCidades, PirapetingaWithoutAddress) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QStringList cidades;
    // The table also has sections whose names are not numbers; toInt() gives 0 for those, and they
    // are skipped, so only city codes are collected.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String("Siappa"))
            cidades << s;
    // The whole list is compared, so a further city on Siappa has to be added here as well.
    EXPECT_EQ(cidades, QStringList{"3151107"});
    EXPECT_EQ(t.ReadString(QStringLiteral("3151107"), QStringLiteral("ProRecepcionar")), "");
}

// The query's answer read on its own: its number, code and link (unescaped once) over what the note held, an
// absent code leaving none; its date the emission and the competence; cancelled only by the city's words;
// a date that is no date refused naming its element.
TEST_F(CidadeSiappa, TheQueryAnswerReadOnItsOwn) {
    // The bare result element, without envelope, response element or status. The blanks around 88
    // are deliberate: the number must come out trimmed.
    const auto consulta = [](const QString& corpo) {
        return QStringLiteral("<Sdt_ws_003_out_cons_nfse_token><ws_003_out_nfse_numero> 88 "
                              "</ws_003_out_nfse_numero>%1</Sdt_ws_003_out_cons_nfse_token>")
            .arg(corpo);
    };
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // An old code is put in beforehand, and the document below has none. Finding the field empty
    // afterwards shows that an absent element clears it instead of leaving a code that belongs to
    // another state of the note.
    n->NFSe().CodigoVerificacao = QStringLiteral("ANTIGO");
    n->LerXML(consulta(QStringLiteral("<ws_003_out_nfse_data_hora>05/03/2024 "
                                      "10:20:30</ws_003_out_nfse_data_hora><ws_003_out_nfse_url_emissao>"
                                      "https://cidade.teste/n?a=1&amp;amp;b=2</"
                                      "ws_003_out_nfse_url_emissao><ws_003_out_msg_retorno>A nfs-e de "
                                      "teste está cancelada</ws_003_out_msg_retorno>")));
    const TNFSe& x = n->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "88");
    EXPECT_TRUE(x.CodigoVerificacao.isEmpty());
    // Escaped twice in the document, as in the query test: the XML parser removes one level and
    // the reading of the answer the other.
    EXPECT_EQ(x.Link, "https://cidade.teste/n?a=1&b=2");
    EXPECT_EQ(x.DataEmissao, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), x.DataEmissao.timeZone()));
    EXPECT_EQ(x.Competencia, x.DataEmissao);
    EXPECT_EQ(x.SituacaoNfse, TStatusNFSe::snCancelado);

    TNotaFiscal* r = nfse->NotasFiscais().New();
    // Caught by hand so that the text can be checked: the error has to name the date element, not
    // merely report a failure.
    try {
        r->LerXML(
            consulta(QStringLiteral("<ws_003_out_nfse_data_hora>5 de março</ws_003_out_nfse_data_hora>")));
        ADD_FAILURE() << "data inválida lida";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("ws_003_out_nfse_data_hora")))
            << e.what();
    }
}
