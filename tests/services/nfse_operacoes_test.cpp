// The NFS-e screen's operations over the scripted municipality: the send and its stored answers, a failed
// send, the query by RPS, printing, the e-mail, the substitution and the saved files' names.

#include "../app/users_fixture.h"
#include "nfse_fixture.h"

#include "components/ruve_mail.h"
#include "fiscal/dfe/conversao.h"
#include "loopback_smtp.h"
#include "mime_reader.h"
#include "platform/db/db_error.h"
#include "tests/comm/envio_documento_oauth_fixture.h"

namespace talvex::test {
namespace {

using talvex::services::NFSeDados;

class OperacoesNFSeTest : public NFSeTest {
protected:
    // The document's saved file, as the municipality would have left it.
    void salvar(NFSeDados::TipoArquivo tipo, const talvex::nfse::TNFSe& n, int indice = 0) {
        dados->SetNFSe(dados->ListaNFSe()[size_t(indice)]);
        const QString arquivo = dados->ObterNomeArquivo(tipo, false);
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(MunicipioRoteirizado::xml(n).toUtf8());
    }
    // Two issued instalments of the order loaded; only the first one's note (511) saved.
    void duasParcelasUmaNotaSalva() {
        tresParcelasDaOrdem();
        exec(QStringLiteral(
            R"(UPDATE "VCTOVENDA" SET "NFSE" = 500 + "ID_VCTOVENDA", "DATA_EMISSAO_NFSE" = '2025-03-10')"));
        dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
        talvex::nfse::TNFSe n;
        nota(n, QStringLiteral("1"), QStringLiteral("511"), QStringLiteral("V511"));
        salvar(NFSeDados::TipoArquivo::NFSe, n, 0);
    }
    static void nota(talvex::nfse::TNFSe& n, const QString& rps, const QString& numero, const QString& cod) {
        n.IdentificacaoRps.Numero = rps;
        n.IdentificacaoRps.Serie = QStringLiteral("1");
        n.Numero = numero;
        n.CodigoVerificacao = cod;
        n.DataEmissao = QDateTime(QDate(2025, 3, 10), QTime(9, 0));
    }
};

// Three instalments go as one batch: each record takes its own note's number and code, the batch sent and
// "EMITIDA"; the order's instalments carry the number in NF; the log reports the answer; the XML shown keeps
// no secret; the documents are read again.
TEST_F(OperacoesNFSeTest, ASendStoresEachAnswerOnItsOwnRecord) {
    tresParcelasDaOrdem();
    dados->CarregarListaNFSe({QStringLiteral("13"), QStringLiteral("11"), QStringLiteral("12")},
                             TOrigemNFSe::orRecebimentos);
    EXPECT_EQ(dados->ListaNFSe().back()->GetNumLote(), 3);
    // The municipality answers the notes in another order than they were sent.
    municipio->aoEmitir = [this](talvex::nfse::TNFSeEmiteResponse& e) {
        municipio->emitirTodas(e);
        auto& l = nfse->NotasFiscais();
        std::swap(l[0]->NFSe().Numero, l[2]->NFSe().Numero);
        std::swap(l[0]->NFSe().CodigoVerificacao, l[2]->NFSe().CodigoVerificacao);
    };
    int logs = 0;
    dados->OnLog = [&] { ++logs; };
    dados->CriarEnviarRPS();
    EXPECT_EQ(municipio->chamadas.count(QStringLiteral("Emite")), 1);
    EXPECT_EQ(nfse->WebService().Emite().NumeroLote, QStringLiteral("3"));
    EXPECT_EQ(nfse->WebService().Emite().ModoEnvio, TmodoEnvio::meAutomatico);
    // RPS 1, 2, 3 went as notes 0, 1, 2 of instalments 13, 11, 12; notes 0 and 2 swapped their numbers.
    const struct {
        int id;
        const char *nfse, *cod;
    } esperados[] = {{13, "502", "V502"}, {11, "501", "V501"}, {12, "500", "V500"}};
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(coluna(e.id, "NFSE"), QString::fromLatin1(e.nfse));
        EXPECT_EQ(coluna(e.id, "CTR_PREF_NFSE"), QString::fromLatin1(e.cod));
        EXPECT_EQ(coluna(e.id, "RETORNO_NFSE"), QStringLiteral("EMITIDA"));
        EXPECT_EQ(coluna(e.id, "LOTE_NFSE"), QStringLiteral("3"));
        EXPECT_TRUE(coluna(e.id, "DATA_EMISSAO_NFSE").startsWith(QStringLiteral("2025-03-10")));
        EXPECT_EQ(coluna(e.id, "NF"), QStringLiteral("-"));
    }
    EXPECT_EQ(dados->ListaNFSe()[0]->GetNumNFSe(), 502);
    EXPECT_EQ(nfse->NotasFiscais().Count(), 0);
    EXPECT_GE(logs, 1);
    EXPECT_EQ(dados->Log.mid(0, 4).join(u'|'),
              QStringLiteral("Requisição|Ambiente: %5|Cidade  : %1/%2|Provedor: %3 Versão: %4")
                  .arg(nfse->Configuracoes().Geral().xMunicipio(), nfse->Configuracoes().Geral().xUF(),
                       nfse->Configuracoes().Geral().xProvedor(),
                       VersaoNFSeParaTexto(nfse->Configuracoes().Geral().Versao()),
                       TipoAmbienteToStr(nfse->Configuracoes().WebServices().Ambiente)));
    for (const char* l :
         {"Numero do Lote: 3", "Numero do Prot: PROT1", "Data de Envio : 10/03/2025", "Sucesso       : True"})
        EXPECT_TRUE(dados->Log.contains(QString::fromUtf8(l))) << l;
    QFile envio(dados->ArquivoXmlEnvio);
    ASSERT_TRUE(envio.open(QIODevice::ReadOnly));
    const QByteArray xml = envio.readAll();
    EXPECT_TRUE(xml.contains("<Lote>3</Lote>"));
    EXPECT_FALSE(xml.contains("segredo-da-prefeitura"));
    EXPECT_FALSE(dados->ArquivoXmlEnvio.startsWith(QCoreApplication::applicationDirPath()));

    // The order's own send: its instalments carry the number.
    criarDados();
    dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
    municipio->aoEmitir = [this](talvex::nfse::TNFSeEmiteResponse& e) { municipio->emitirTodas(e); };
    dados->CriarEnviarRPS();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select string_agg(distinct "NF", ',') from "VCTOVENDA" where "CODSERV" = 7)")),
        QStringLiteral("500"));
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "NFSE" || ':' || "RETORNO_NFSE" from "SERVICOS" where "CODSERV" = 7)")),
        QStringLiteral("500:EMITIDA"));
}

// Refused by the municipality or not sent at all, nothing is stored beyond the numbers; the log shows why.
// A document the answer does not bring is named in the log, the others stored; a cancelled invoice stores
// "CANCELADA", a normal one without a number an empty answer and the number it had.
TEST_F(OperacoesNFSeTest, FailedSendsStoreNothingAndEachAnswerIsReadForWhatItIs) {
    tresParcelasDaOrdem();
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
    municipio->aoEmitir = [](talvex::nfse::TNFSeEmiteResponse& e) {
        e.XmlRetorno() = QStringLiteral("<ListaMensagemRetorno/>");
        auto* erro = e.Erros().New();
        erro->Codigo = QStringLiteral("E10");
        erro->Descricao = QStringLiteral("RPS já informado.");
        erro->Correcao = QStringLiteral("Informe outro número.");
    };
    dialogos->Answer(mrOk);
    dados->CriarEnviarRPS();
    EXPECT_EQ(
        dialogos->Messages().last(),
        QStringLiteral("A prefeitura não emitiu a NFS-e.\nE10 - RPS já informado. Correção: Informe outro "
                       "número.\nO motivo também fica no log da tela."));
    EXPECT_EQ(coluna(11, "RETORNO_NFSE") + coluna(11, "NFSE") + coluna(11, "DATA_EMISSAO_NFSE"),
              QStringLiteral("---"));
    EXPECT_EQ(coluna(11, "CTR_NFSE"), QStringLiteral("1"));
    const QString log = dados->Log.join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("Erro(s):\nCódigo  : E10\nMensagem: RPS já informado.\n"
                                            "Correção: Informe outro número.\n---------")))
        << log.toStdString();

    municipio->aoEmitir = [](talvex::nfse::TNFSeEmiteResponse&) {
        throw ERUVeException(QStringLiteral("Falha de conexão com a prefeitura"));
    };
    dialogos->Answer(mrOk);
    dados->CriarEnviarRPS();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Erro: Falha de conexão com a prefeitura"));
    EXPECT_EQ(coluna(12, "RETORNO_NFSE"), QStringLiteral("-"));

    exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "NFSE" = 40 WHERE "ID_VCTOVENDA" = 12)"));
    criarDados();
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")},
                             TOrigemNFSe::orRecebimentos);
    municipio->aoEmitir = [this](talvex::nfse::TNFSeEmiteResponse& e) {
        municipio->emitirTodas(e);
        auto& l = nfse->NotasFiscais();
        l[0]->NFSe().SituacaoNfse = talvex::nfse::TStatusNFSe::snCancelado;
        l[1]->NFSe().Numero.clear();
        l.Delete(2);
    };
    dados->CriarEnviarRPS();
    EXPECT_EQ(coluna(11, "RETORNO_NFSE"), QStringLiteral("CANCELADA"));
    EXPECT_EQ(coluna(12, "RETORNO_NFSE"), QString());
    EXPECT_EQ(coluna(12, "NFSE"), QStringLiteral("40"));
    EXPECT_EQ(coluna(13, "RETORNO_NFSE"), QStringLiteral("-"));
    EXPECT_TRUE(dados->Log.contains(
        QStringLiteral("RPS 3: a resposta não trouxe a nota deste registro; nada foi gravado.")))
        << dados->Log.join(u'\n').toStdString();
}

// A send that stops before it leaves (a city without its address, namespace or action, a provider package not
// built) or fails on the way is said in a message naming the key or the server, kept in the log, stores
// nothing, and the log gives it no date (before: only "Sucesso : False" and "Data de Envio : 30/12/1899").
TEST_F(OperacoesNFSeTest, ASendThatNeverLeftSaysWhyInAMessage) {
    tresParcelasDaOrdem();
    const struct {
        const char* caso;
        QString descricao; // as the component's frame writes it
        QString nomeado;   // the key or the server the message must name
    } casos[] = {
        {"no address",
         QStringLiteral("Erro de Conexão: O endereço do serviço Recepcionar não está configurado "
                        "(chave HomRecepcionar da tabela de cidades). Nada foi enviado."),
         QStringLiteral("HomRecepcionar")},
        {"no namespace",
         QStringLiteral(
             "Erro de Conexão: O endereço de namespace do serviço da cidade não está configurado (chave "
             "HomNameSpace da tabela de cidades); informe-o na configuração da cidade. Nada foi "
             "enviado."),
         QStringLiteral("HomNameSpace")},
        {"transport",
         QStringLiteral("Erro de Conexão: Não foi possível conectar ao servidor \"127.0.0.1\": ele recusou "
                        "a conexão ou está fora do ar."),
         QStringLiteral("\"127.0.0.1\"")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        criarDados();
        dados->CarregarListaNFSe({QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
        municipio->aoEmitir = [&c](talvex::nfse::TNFSeEmiteResponse& e) {
            e.Data = QDateTime();
            e.Sucesso = false;
            auto* erro = e.Erros().New();
            erro->Codigo = QStringLiteral("X999");
            erro->Descricao = c.descricao;
        };
        dialogos->Answer(mrOk);
        dados->CriarEnviarRPS();
        const QString m = dialogos->Messages().last();
        EXPECT_TRUE(m.startsWith(
            QStringLiteral("A NFS-e não foi emitida: nada foi recebido pela prefeitura.\nX999 - ")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(c.nomeado)) << m.toStdString();
        const QString log = dados->Log.join(u'\n');
        EXPECT_TRUE(log.contains(c.descricao)) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Data de Envio : não enviado"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("1899"))) << log.toStdString();
        EXPECT_EQ(coluna(11, "RETORNO_NFSE") + coluna(11, "NFSE"), QStringLiteral("--"));
    }
}

// An answer whose note names another provider than the company (a simulation's own model, a wrong address)
// is refused naming both, and nothing of that note is stored; the company's other notes are.
TEST_F(OperacoesNFSeTest, AnAnswersNoteOfAnotherProviderIsRefusedNamingBoth) {
    tresParcelasDaOrdem();
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
    QString empresa;
    municipio->aoEmitir = [&](talvex::nfse::TNFSeEmiteResponse& e) {
        municipio->emitirTodas(e);
        auto& p = nfse->NotasFiscais()[0]->NFSe().Prestador;
        empresa = p.IdentificacaoPrestador.CpfCnpj;
        p.IdentificacaoPrestador.CpfCnpj = QStringLiteral("06.929.383/0001-63");
        p.RazaoSocial = QStringLiteral("OFICINA MODELO LTDA");
    };
    dialogos->Answer(mrOk);
    dados->CriarEnviarRPS();
    ASSERT_FALSE(empresa.isEmpty());
    const QString m = dialogos->Messages().last();
    EXPECT_TRUE(
        m.startsWith(QStringLiteral("RPS 1: a nota da resposta é do prestador OFICINA MODELO LTDA (CNPJ "
                                    "06929383000163), e não da empresa ")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(empresa.rightJustified(14, u'0'))) << m.toStdString();
    EXPECT_EQ(coluna(11, "RETORNO_NFSE") + coluna(11, "NFSE"), QStringLiteral("--"));
    EXPECT_EQ(coluna(12, "RETORNO_NFSE"), QStringLiteral("EMITIDA"));
    EXPECT_TRUE(dados->Log.join(u'\n').contains(m));
}

// The saved files: the PDF beside the month folders, the XML under "NFSe" when it is there.
TEST_F(OperacoesNFSeTest, SavedFilesAreNamedFromTheDocument) {
    tresParcelasDaOrdem();
    exec(QStringLiteral(
        R"(UPDATE "VCTOVENDA" SET "NFSE" = 123, "DATA_EMISSAO_NFSE" = '2025-03-05', "CTR_NFSE" = 9)"));
    dados->CarregarListaNFSe({QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
    const QString p = pasta->path(), s = QStringLiteral("35250311222333000181560000000000001");
    EXPECT_EQ(dados->ObterNomeArquivo(NFSeDados::TipoArquivo::NFSe, true), p + "/" + s + "23-nfse.pdf");
    EXPECT_EQ(dados->ObterNomeArquivo(NFSeDados::TipoArquivo::NFSe, false),
              p + "/202503/Notas/" + s + "23-nfse.xml");
    EXPECT_EQ(dados->ObterNomeArquivo(NFSeDados::TipoArquivo::RPS, false),
              p + "/202503/Recibos/3525031122233300018156000000000000009-rps.xml");
    QDir().mkpath(p + "/202503/NFSe/Notas");
    QFile(p + "/202503/NFSe/Notas/" + s + "23-nfse.xml").open(QIODevice::WriteOnly);
    EXPECT_EQ(dados->ObterNomeArquivo(NFSeDados::TipoArquivo::NFSe, false),
              p + "/202503/NFSe/Notas/" + s + "23-nfse.xml");
}

// The query by RPS: a file of another RPS stops it; the right one queries and stores the answer.
TEST_F(OperacoesNFSeTest, QueryByRpsChecksTheFileAndStoresTheAnswer) {
    tresParcelasDaOrdem();
    dados->CarregarListaNFSe({QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
    talvex::nfse::TNFSe outra;
    nota(outra, QStringLiteral("99"), QString(), QString());
    salvar(NFSeDados::TipoArquivo::RPS, outra);
    dialogos->Answer(mrOk);
    dados->ConsultarNFSePorRPS();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Arquivo RPS selecionado não corresponde com o registro selecionado!"));
    EXPECT_FALSE(municipio->chamadas.contains(QStringLiteral("ConsultaNFSeporRps")));

    talvex::nfse::TNFSe rps;
    nota(rps, QStringLiteral("1"), QString(), QString());
    salvar(NFSeDados::TipoArquivo::RPS, rps);
    municipio->aoConsultar = [this](talvex::nfse::TNFSeConsultaNFSeporRpsResponse& r) {
        EXPECT_EQ(r.NumeroRps, QStringLiteral("1"));
        EXPECT_EQ(r.SerieRps, QStringLiteral("1"));
        auto& n = nfse->NotasFiscais()[0]->NFSe();
        n.Numero = QStringLiteral("610");
        n.CodigoVerificacao = QStringLiteral("Q610");
        n.DataEmissao = QDateTime(QDate(2025, 3, 11), QTime(8, 0));
    };
    dados->ConsultarNFSePorRPS();
    EXPECT_EQ(coluna(11, "NFSE") + coluna(11, "CTR_PREF_NFSE") + coluna(11, "RETORNO_NFSE"),
              QStringLiteral("610Q610EMITIDA"));
    EXPECT_EQ(dados->ListaNFSe()[0]->GetNumNFSe(), 610);
}

// Printing takes each document's saved NFS-e; one that is neither found nor picked is left out.
TEST_F(OperacoesNFSeTest, PrintingTakesTheSavedNotesAndSavesTheirPdf) {
    duasParcelasUmaNotaSalva();
    dialogos->AnswerFile(QString());
    dados->ImprimirDANFSe();
    EXPECT_EQ(danfse.impressas, QStringList{QStringLiteral("511")});
    EXPECT_FALSE(danfse.pdfs.isEmpty());
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Selecione a NFSe"));
    EXPECT_EQ(coluna(11, "RETORNO_NFSE"), QStringLiteral("-"));
}

// E-mail: one document asks the address (the list's choice offered) and records the send; several go to each
// taker's addresses without asking, skipping a document without its saved file.
TEST_F(OperacoesNFSeTest, MailAsksForOneSplitsTheTakersListAndSkipsUnsavedNotes) {
    LoopbackSmtpServer srv(LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(srv.port());
    mail.From = QStringLiteral("oficina@exemplo.com.br");
    mail.TimeOut = 5000;
    nfse->SetMAIL(&mail);
    tresParcelasDaOrdem();
    exec(QStringLiteral(
        R"(UPDATE "VCTOVENDA" SET "NFSE" = 500 + "ID_VCTOVENDA", "DATA_EMISSAO_NFSE" = '2025-03-10')"));
    dados->CarregarListaNFSe({QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
    talvex::nfse::TNFSe n;
    nota(n, QStringLiteral("1"), QStringLiteral("511"), QStringLiteral("V511"));
    salvar(NFSeDados::TipoArquivo::NFSe, n, 0);
    const talvex::services::TextosEmailNFSe textos{QStringLiteral("Sua NFS-e"), QStringLiteral("Oficina"),
                                                   QStringLiteral("Segue a nota.")};
    dialogos->AnswerInput(QStringLiteral(" outro@exemplo.com.br "));
    dados->EnviarEmail(textos, QStringLiteral("joao@exemplo.com.br"));
    EXPECT_EQ(dialogos->Shown().back().value, QStringLiteral("joao@exemplo.com.br"));
    ASSERT_EQ(srv.messages().size(), 1);
    EXPECT_EQ(srv.messages()[0].rcptTo, QStringList{QStringLiteral("outro@exemplo.com.br")});
    EXPECT_NE(coluna(11, "DATA_EMAIL_NFSE"), QStringLiteral("-"));
    EXPECT_EQ(coluna(11, "CTR_PREF_NFSE"), QStringLiteral("V511"));

    criarDados();
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
    dados->EnviarEmail(textos, QString());
    ASSERT_EQ(srv.messages().size(), 2);
    EXPECT_EQ(srv.messages()[1].rcptTo,
              QStringList({QStringLiteral("joao@exemplo.com.br"), QStringLiteral("joao2@exemplo.com.br")}));
    EXPECT_EQ(coluna(12, "DATA_EMAIL_NFSE"), QStringLiteral("-"));
    nfse->SetMAIL(nullptr);
}

// With the NFS-e origin authorised, the saved note goes out through the authorised provider's server with
// its XML and DANFSe, one mail for each address of the taker's list, and the send is stored; the company's
// server is not used.
TEST_F(OperacoesNFSeTest, AnAuthorisedOriginMailsTheNoteThroughOAuthToEachAddress) {
    QTemporaryDir dir;
    const TestPki pki = makeTestPki(dir.path());
    LoopbackSmtpServer srv(LoopbackSmtpServer::Mode::Plain);
    TRUVeMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QString::number(srv.port());
    nfse->SetMAIL(&mail);
    EnvioDocumentoOAuthSimulado oauth(ini(), pki, NFSeDados::OrigemEmail());
    duasParcelasUmaNotaSalva();
    dados->EnviarEmail(
        {QStringLiteral("Sua NFS-e"), QStringLiteral("Oficina"), QStringLiteral("Segue a nota.")}, QString());
    nfse->SetMAIL(nullptr);

    EXPECT_TRUE(srv.messages().isEmpty());
    const auto mails = oauth.recebidas();
    ASSERT_EQ(mails.size(), 2) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(mails[0].rcptTo, QStringList{QStringLiteral("joao@exemplo.com.br")});
    EXPECT_EQ(mails[1].rcptTo, QStringList{QStringLiteral("joao2@exemplo.com.br")});
    for (const auto& m : mails) {
        EXPECT_EQ(decodeHeader(parseMime(m.data).header("subject")), QStringLiteral("Sua NFS-e"));
        EXPECT_EQ(oauth.texto(m), QStringLiteral("Segue a nota."));
        ASSERT_EQ(oauth.anexos(m).size(), 2);
        const auto xml = oauth.anexo(m, QLatin1String("-nfse.xml"));
        EXPECT_TRUE(xml.second.contains("V511")) << xml.first.toStdString();
        EXPECT_EQ(oauth.anexo(m, QLatin1String(".pdf")).second, QByteArray("%PDF-1.4 teste"));
    }
    EXPECT_NE(coluna(11, "DATA_EMAIL_NFSE"), QStringLiteral("-"));
    EXPECT_EQ(coluna(12, "DATA_EMAIL_NFSE"), QStringLiteral("-"));
}

// The substitution: of one document only; it asks the code, fills the new RPS and stores the answer; a
// cancelled prompt sends nothing.
TEST_F(OperacoesNFSeTest, SubstitutionTakesOneDocumentAndTheTypedCode) {
    tresParcelasDaOrdem();
    exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "NFSE" = 40)"));
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
    dialogos->Answer(mrOk);
    dados->SubstituirNFSe();
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Selecione somente um registro de NFSe para efetuar a substituição!"));

    criarDados();
    dados->CarregarListaNFSe({QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
    dialogos->CancelInput();
    dados->SubstituirNFSe();
    EXPECT_FALSE(municipio->chamadas.contains(QStringLiteral("SubstituiNFSe")));
    EXPECT_EQ(dialogos->Shown().back().title, QStringLiteral("Substituir NFSe "));
    EXPECT_EQ(dialogos->Shown().back().text, QStringLiteral("Código\r\r1 - Erro de emissão\r2 - Serviço não "
                                                            "concluído\r3 - RPS Cancelado na Emissão"));

    municipio->aoSubstituir = [this] {
        const auto& pedido = nfse->WebService().SubstituiNFSe().InfCancelamento();
        EXPECT_EQ(pedido.NumeroNFSe, QStringLiteral("40"));
        EXPECT_EQ(pedido.CodCancelamento, QStringLiteral("2"));
        auto& n = nfse->NotasFiscais()[0]->NFSe();
        n.Numero = QStringLiteral("41");
        n.CodigoVerificacao = QStringLiteral("S41");
    };
    dialogos->AnswerInput(QStringLiteral("2"));
    dados->SubstituirNFSe();
    EXPECT_EQ(coluna(11, "NFSE") + coluna(11, "CTR_PREF_NFSE"), QStringLiteral("41S41"));
}

// A user of the group "user" made on the users screen numbers, sends and stores the answers on the records;
// it can neither lower nor empty the counters.
TEST_F(OperacoesNFSeTest, APlainUserSendsAndCannotWindTheCountersBack) {
    RolesDeTeste roles(*s_db);
    const QString papel = roles.lembrar(QStringLiteral("nfse"));
    const QString senha = QStringLiteral("Notas#2026");
    usuarioPelaTela(roles, QStringLiteral("nfse_adm"), papel, senha, QStringLiteral("user"));
    ASSERT_FALSE(HasFatalFailure());
    for (TDBConnection* c : {fx->d->ZConnectionEMPRESA.get(), fx->d->ZConnectionDB.get()}) {
        c->Disconnect();
        c->User = papel;
        c->Password = senha;
        c->Connect();
    }
    fx->abrirEmpresa(1);
    criarDados();
    tresParcelasDaOrdem();
    dados->CarregarListaNFSe({QStringLiteral("11"), QStringLiteral("12")}, TOrigemNFSe::orRecebimentos);
    municipio->aoEmitir = [this](talvex::nfse::TNFSeEmiteResponse& e) { municipio->emitirTodas(e); };
    dados->CriarEnviarRPS();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(coluna(11, "CTR_NFSE") + coluna(12, "CTR_NFSE"), QStringLiteral("12"));
    EXPECT_EQ(coluna(11, "NFSE") + coluna(12, "NFSE"), QStringLiteral("500501"));
    EXPECT_EQ(coluna(12, "RETORNO_NFSE"), QStringLiteral("EMITIDA"));

    TDBConnection& db = *fx->d->ZConnectionDB;
    for (const char* sql :
         {R"(update "NUMERACAO_NFSE" set "ULTIMO" = 0)", R"(delete from "NUMERACAO_NFSE")"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(db.ExecSQL(QString::fromLatin1(sql)), EDatabaseError);
        db.Rollback();
    }
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "ULTIMO" from "NUMERACAO_NFSE" where "SEQUENCIA" = 'RPS')")).toInt(), 2);
}

} // namespace
} // namespace talvex::test
