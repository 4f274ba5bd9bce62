// NFEletronica against the simulated city of its fixture folder: the token pair in every body, the plain
// answers of each operation turned into the answer's errors or values, the city's own "NFSE" document read
// field by field, and the RPS groups the city writes its own way.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_nfeletronica.h"

#include <QUrl>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderNFEletronica;

namespace {

// Used twice over: as the xmlns of the simulated answers and as the prefix of the expected SOAP
// action, so a change here moves both sides of the checks together.
const QString kNsNFEletronica = QStringLiteral("http://nfse.cidade-teste.example/ws_nf/WS_NF_Serv.asmx");
// Holds "&" and "<" on purpose: a key written into a body without escaping would break the XML and
// miss the expected "Nick&amp;&lt;Empresa".
const QString kNickNFEletronica = QStringLiteral("Nick&<Empresa");

// Adds to the common city fixture the mounted provider, a shortcut for answers in this service's
// shape and one for the batch as written. Each test starts from a fresh SetUp, so settings changed
// by one test do not reach the next.
class NFEletronicaNaCidade : public CidadeDoProvedor {
protected:
    // The base SetUp runs first because the next line already works on nfse. Only the nick is set
    // here; the other half of the token pair, kChave, does not come from this class.
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = kNickNFEletronica;
        prov = montar<TRUVeNFSeProviderNFEletronica>(QStringLiteral("TRUVeNFSeProviderNFEletronica"),
                                                     QStringLiteral("nfse/ABRASF/1.00"));
    }
    // The service's answer: the operation's response element holding its result element's text.
    void responderTexto(const QString& rota, const QString& resultado, const QString& texto) {
        // The response element's name is derived from the result element's: "UploadArquivoResult"
        // loses its last six characters and becomes "UploadArquivoResponse". The argument must
        // therefore end in "Result". The text goes in as it is, so the caller escapes it, or
        // leaves it unescaped to test just that.
        QString operacao = resultado;
        operacao.chop(6); // "Result"
        responderCom(rota, envelopeResposta(operacao + QStringLiteral("Response"),
                                            QStringLiteral("xmlns=\"") + kNsNFEletronica + QLatin1Char('"'),
                                            QLatin1Char('<') + resultado + QLatin1Char('>') + texto +
                                                QStringLiteral("</") + resultado + QLatin1Char('>')));
    }
    // Needs a note in the list beforehand, since it emits what is there. A second call emits the
    // same note again and returns the new batch, which lets a test change a setting in between and
    // compare.
    QString rpsEscrito() {
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        return nfse->WebService().Emite().ArquivoEnvio;
    }

    std::shared_ptr<TRUVeNFSeProviderNFEletronica> prov;
};

} // namespace

// Every operation's body: its element in the service namespace, the message fragment and the token pair
// (the NFS-e query with the token first), both keys escaped as text, the reason escaped; the action the
// namespace plus the operation. The keys show in no file, log or kept envelope.
TEST_F(NFEletronicaNaCidade, TheTokenPairInEveryBodyAndNowhereElse) {
    // The provider identifies itself by the token pair in the body, not by a client certificate on
    // the connection.
    EXPECT_FALSE(prov->GetConfigGeral().UseCertificateHTTP);
    // Nick and pass stand side by side with nothing between them, so a match also proves their
    // order.
    const QString token =
        QStringLiteral("<ws:token_nick>Nick&amp;&lt;Empresa</ws:token_nick><ws:token_pass>") +
        QString::fromLatin1(kChave) + QStringLiteral("</ws:token_pass>");
    // The batch needs a note to send; the queries and the cancellation below work from their
    // arguments.
    nota();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    // The letter must not reach the city: the ConsultaXmlNota case below expects plain 901 in
    // numNota.
    nfse->ConsultarNFSePorNumero(QStringLiteral("N901"));
    // Both numbers are given because the link query sends both, the RPS number as referencia and
    // the note number as num_NF.
    TInfConsultaLinkNFSe link;
    link.NumeroNFSe = QStringLiteral("901");
    link.NumeroRps = 15;
    nfse->ConsultarLinkNFSe(link);
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    // Markup characters in the reason show whether free text from the user is escaped like the
    // keys.
    canc.MotCancelamento = QStringLiteral("Valor <errado> & repetido");
    nfse->CancelarNFSe(canc);
    // One expected request: the simulator's route, the action's ending after the namespace, and a
    // piece of XML that the body must contain.
    struct Caso {
        const char* rota;
        const char* acao;
        QString corpo;
    };
    // The batch appears twice because its beginning and its end are matched apart, leaving the RPS
    // content between them to other tests. The other fragments run across neighbouring elements,
    // so they hold the order as well: the token pair precedes numNota in ConsultaXmlNota but
    // follows the query's own fields in the others.
    const std::vector<Caso> casos = {
        {"Recepcionar", "/UploadArquivo", QStringLiteral("<ws:UploadArquivo><ws:doc><EnviarLoteRpsEnvio")},
        {"Recepcionar", "/UploadArquivo",
         QStringLiteral("</EnviarLoteRpsEnvio></ws:doc>") + token + QStringLiteral("</ws:UploadArquivo>")},
        {"ConsultarNFSePorRps", "/Consulta_Ref_Detalhe",
         QStringLiteral("<ws:Consulta_Ref_Detalhe><ws:referencia>15</ws:referencia>") + token},
        {"ConsultarNFSe", "/ConsultaXmlNota",
         QStringLiteral("<ws:ConsultaXmlNota>") + token + QStringLiteral("<ws:numNota>901</ws:numNota>")},
        {"ConsultarLinkNFSe", "/Consulta_Link",
         QStringLiteral("<ws:referencia>15</ws:referencia><ws:num_NF>901</ws:num_NF>") + token},
        {"Cancelar", "/Cancela_NFe",
         QStringLiteral("<ws:nNF>901</ws:nNF><ws:motivo>Valor &lt;errado&gt; &amp; repetido</ws:motivo>") +
             token},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.rota);
        const auto q = aceita(QString::fromLatin1(k.rota));
        // For the first case this is the namespace address followed by "/UploadArquivo", with no
        // further separator.
        EXPECT_EQ(QString::fromStdString(q.soapAction), kNsNFEletronica + QLatin1String(k.acao));
        EXPECT_TRUE(QString::fromStdString(q.body).contains(k.corpo)) << q.body;
    }
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    // The nick is searched both raw and escaped, since a log may hold either the setting's value
    // or the XML made from it. The kept envelope is that of the emission, the log covers all five
    // calls above.
    for (const QString& t : {r.EnvelopeEnvio, log.join(QLatin1Char('\n'))})
        for (const QString& s :
             {kNickNFEletronica, kNickNFEletronica.toHtmlEscaped(), QString::fromLatin1(kChave)})
            EXPECT_FALSE(t.contains(s)) << t.toStdString();
    // Saved files are compared as bytes, so the escaped nick is turned into UTF-8 first.
    const auto salvos = arquivos();
    for (auto it = salvos.cbegin(); it != salvos.cend(); ++it)
        EXPECT_FALSE(it.value().contains(kNickNFEletronica.toHtmlEscaped().toUtf8()) ||
                     it.value().contains(kChave))
            << it.key().toStdString();

    // Either key missing: nothing sent, the setting named.
    nfse->Configuracoes().Geral().Emitente.WSChaveAutoriz.clear();
    // Counted after the five calls above, so that the comparison at the end concerns the next
    // cancellation alone.
    const size_t enviados = sim->requisicoes().size();
    // The same request went out a moment ago with both keys set; the cleared key is the only
    // difference.
    nfse->CancelarNFSe(canc);
    TNFSeCancelaNFSeResponse& c = nfse->WebService().CancelaNFSe();
    // Exactly one error is required before its text is read, as indexing an empty list would not
    // be a usable failure.
    ASSERT_EQ(codigos(c.Erros()), QStringList{QStringLiteral("X006")});
    EXPECT_TRUE(c.Erros()[0]->Descricao.contains(QStringLiteral("WSChaveAutoriz"))) << textos(c.Erros());
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// The plain answers of the service, operation by operation: a number, "EMITIDA", a link on the city's
// host or a sentence. A sentence is the user's one error, as the city wrote it, "<" and all.
TEST_F(NFEletronicaNaCidade, PlainAnswersBecomeErrorsOrValues) {
    // The host comes from the provider's own production address, so the accepted link follows the
    // configuration instead of a name repeated here.
    const QString host = QUrl(prov->GetConfigWebServices().Producao().Recepcionar).host();
    // The port and the two query parameters show whether the link comes back whole, past the ":"
    // and the "&".
    const QString base = QStringLiteral("https://") + host + QStringLiteral(":4443/nfse/ver.aspx?a=1&b=2");
    // Chooses the request in the switch below; each value stands for one route and one result
    // element.
    enum Op { Envio, PorRps, Link, Cancela };
    // The expected errors also decide the expected success: an empty list means the answer must
    // count as a success.
    struct Caso {
        const char* nome;
        Op op;
        QString resposta; // the result element's text, as sent (escaped)
        QStringList erros;
        QString valor; // the note number, the situation or the link
    };
    // Digits alone do not make a note number: "RPS 15 em processamento" holds 15 yet yields an
    // error and no number. A batch answer of "0" is an error whose text is "0". A refused batch
    // leaves the number at "0", while a refused query leaves it empty. The first link case puts
    // back a bare "&b=", which is not well-formed XML, and must still give the full link; the
    // second must drop everything from the blank onwards.
    const std::vector<Caso> casos = {
        {"a batch answered with its number", Envio, QStringLiteral("4711"), {}, QStringLiteral("4711")},
        {"a batch refused in a sentence with \"<\"",
         Envio,
         QStringLiteral("Valor &lt; mínimo do serviço"),
         {QStringLiteral("Valor < mínimo do serviço")},
         QStringLiteral("0")},
        {"a batch answered with zero",
         Envio,
         QStringLiteral("0"),
         {QStringLiteral("0")},
         QStringLiteral("0")},
        {"an issued RPS", PorRps, QStringLiteral("NOTA EMITIDA: 902"), {}, QStringLiteral("902")},
        {"an RPS not issued",
         PorRps,
         QStringLiteral("RPS 15 em processamento"),
         {QStringLiteral("RPS 15 em processamento")},
         QString()},
        {"a link with &b=",
         Link,
         base.toHtmlEscaped().replace(QStringLiteral("&amp;b="), QStringLiteral("&b=")),
         {},
         base},
        {"a link cut at a blank", Link, base.toHtmlEscaped() + QStringLiteral(" javascript:x"), {}, base},
        {"a sentence for a link",
         Link,
         QStringLiteral("Nota não localizada"),
         {QStringLiteral("Nota não localizada")},
         QString()},
        {"a link on another host",
         Link,
         QStringLiteral("https://outro.example/nfse/901"),
         {QStringLiteral("O provedor não retornou um endereço da NFS-e no seu próprio site: "
                         "https://outro.example/nfse/901")},
         QString()},
        {"a cancellation answered in a sentence",
         Cancela,
         QStringLiteral("Nota já cancelada"),
         {QStringLiteral("Nota já cancelada")},
         QString()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Points at the response of whichever operation ran, through the type they share, so the
        // checks after the switch are written once.
        TNFSeWebserviceResponse* r = nullptr;
        QString valor;
        switch (k.op) {
        case Envio: {
            // The answer must be in place before the call, because the request is made inside it.
            responderTexto(QStringLiteral("Recepcionar"), QStringLiteral("UploadArquivoResult"), k.resposta);
            // Without this the batch would also carry the notes added by the earlier cases.
            nfse->NotasFiscais().Clear();
            nota();
            nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
            r = &nfse->WebService().Emite();
            valor = r->NumeroNota;
            break;
        }
        case PorRps:
            responderTexto(QStringLiteral("ConsultarNFSePorRps"),
                           QStringLiteral("Consulta_Ref_DetalheResult"), k.resposta);
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            r = &nfse->WebService().ConsultaNFSeporRps();
            valor = r->NumeroNota;
            // For an issued RPS the situation keeps the city's whole sentence, "NOTA EMITIDA:
            // 902", beside the number 902 taken from it.
            if (k.erros.isEmpty())
                EXPECT_EQ(r->Situacao, k.resposta);
            break;
        case Link: {
            responderTexto(QStringLiteral("ConsultarLinkNFSe"), QStringLiteral("Consulta_LinkResult"),
                           k.resposta);
            TInfConsultaLinkNFSe l;
            l.NumeroNFSe = QStringLiteral("901");
            l.NumeroRps = 15;
            nfse->ConsultarLinkNFSe(l);
            r = &nfse->WebService().ConsultaLinkNFSe();
            valor = r->Link;
            break;
        }
        // A cancellation has no value to return, so valor stays empty and matches the empty one in
        // its case.
        case Cancela: {
            responderTexto(QStringLiteral("Cancelar"), QStringLiteral("Cancela_NFeResult"), k.resposta);
            // No reason is given here, and the request must still go out for the city's sentence
            // to come back.
            TInfCancelamento c;
            c.NumeroNFSe = QStringLiteral("901");
            c.CodCancelamento = QStringLiteral("1");
            nfse->CancelarNFSe(c);
            r = &nfse->WebService().CancelaNFSe();
            break;
        }
        }
        // All descriptions are gathered, so a second, unexpected error fails the comparison as
        // surely as a wrong text.
        QStringList erros;
        for (int i = 0; i < r->Erros().Count(); ++i)
            erros << r->Erros()[i]->Descricao;
        EXPECT_EQ(erros, k.erros);
        EXPECT_EQ(r->Sucesso, k.erros.isEmpty());
        EXPECT_EQ(valor, k.valor);
    }
}

// The city's NFS-e document: every group into its own fields ("aliq_iss" the ISS rate, "Retencao" the
// withheld amounts), the payment condition and the service items; a second note of the same answer stored
// beside the first.
TEST_F(NFEletronicaNaCidade, TheCitysNfseDocumentReadFieldByField) {
    // The amounts agree with each other: 5% of 1000.00 less 100.00 is 45.00. Some names recur in
    // different groups (Numero in NF and in Prestador, ISS beside ISS_incluso) or differ only in
    // case (numero in Tomador), so a reader searching outside the right group would pick up a
    // wrong value.
    const QString nfseDoc = QStringLiteral(
        "<NFSE><NF><Numero>901</Numero><Data_Emissao>2024-03-06</Data_Emissao><Referencia>15</Referencia>"
        "<codigo_servico>1401</codigo_servico></NF>"
        "<Totais><Valor_Total>1000.00</Valor_Total><Deducao_Base>100.00</Deducao_Base>"
        "<ISS_incluso>45.00</ISS_incluso></Totais><aliq_iss>5.0000</aliq_iss>"
        "<Retencao><ISS>45.00</ISS><IRRF>15.00</IRRF><PIS>6.50</PIS><COFINS>30.00</COFINS><CSLL>10.00</CSLL>"
        "<INSS>110.00</INSS></Retencao>"
        "<InstrucaoPagamento>Boleto</InstrucaoPagamento><dt_cria>2024-03-06</dt_cria>"
        "<dt_vecto>2024-04-06</dt_vecto><num_parc>2</num_parc>"
        "<Prestador><Nome>Oficina Ltda</Nome><CNPJ>12345678000195</CNPJ><InscricaoMunicipal>123"
        "</InscricaoMunicipal><xLgr>Rua B</xLgr><Numero>5</Numero><Bairro>Centro</Bairro>"
        "<Municipio>Cidade Teste</Municipio><UF>SP</UF><Email>of@exemplo.com.br</Email></Prestador>"
        "<Tomador><Nome>Ana &amp; Cia</Nome><CNPJ>12345678909</CNPJ><xLgr>Rua A</xLgr><numero>10</numero>"
        "<complemento>Sala 2</complemento><bairro>Vila</bairro><municipio>Cidade Teste</municipio><UF>SP</UF>"
        "<email_tomador>ana@exemplo.com.br</email_tomador></Tomador>"
        "<servico><item><qtde>2</qtde><unid>UN</unid><descricao>Troca de óleo</descricao>"
        "<valor_unit>500.000000</valor_unit><valor>1000.00</valor></item></servico>"
        "<Assinatura>ABC123</Assinatura></NFSE>");
    // Carries the NF group alone, so the reader also meets a document without totals, parties or
    // items.
    const QString outra =
        QStringLiteral("<NFSE><NF><Numero>902</Numero><Referencia>16</Referencia></NF></NFSE>");
    // The document travels as escaped text inside the result element. The taker's "&amp;" is thus
    // escaped twice on the way, and has to be undone once for the envelope and once for the
    // document.
    responderTexto(QStringLiteral("ConsultarNFSe"), QStringLiteral("ConsultaXmlNotaResult"),
                   (QStringLiteral("<XML>") + nfseDoc + outra + QStringLiteral("</XML>")).toHtmlEscaped());
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    // Stops the test here if the reading failed, since the lines below index the list of notes.
    ASSERT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    const TNFSe& n = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(n.Numero, "901");
    EXPECT_EQ(n.DataEmissao.date(), QDate(2024, 3, 6));
    // The city's Referencia is the RPS number, the same name under which the queries send it.
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
    const TValores& v = n.Servico.Valores;
    EXPECT_DOUBLE_EQ(v.ValorServicos, 1000);
    EXPECT_DOUBLE_EQ(v.ValorDeducoes, 100);
    EXPECT_DOUBLE_EQ(v.ValorIss, 45);
    // Read as the percentage the city sends, 5.0000 giving 5; the division by 100 belongs to the
    // writing of the RPS.
    EXPECT_DOUBLE_EQ(v.Aliquota, 5);
    // The document has no INSS rate, only the withheld amount, so the ISS rate must not end up
    // here.
    EXPECT_DOUBLE_EQ(v.AliquotaInss, 0);
    // Comes from the ISS in Retencao, a field apart from the ISS_incluso of the totals, although
    // both are 45.00 here.
    EXPECT_DOUBLE_EQ(v.ValorIssRetido, 45);
    EXPECT_DOUBLE_EQ(v.ValorIr, 15);
    EXPECT_DOUBLE_EQ(v.ValorPis, 6.5);
    EXPECT_DOUBLE_EQ(v.ValorCofins, 30);
    EXPECT_DOUBLE_EQ(v.ValorCsll, 10);
    EXPECT_DOUBLE_EQ(v.ValorInss, 110);
    // Makes 855: the service amount less the deduction and one ISS of 45. The other withheld
    // amounts, 171.50 together, are not taken off.
    EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 1000 - 100 - 45);
    const TCondicaoPagamento& c = n.CondicaoPagamento;
    EXPECT_EQ(c.InstrucaoPagamento, "Boleto");
    EXPECT_EQ(c.DataVencimento.date(), QDate(2024, 4, 6));
    EXPECT_EQ(c.QtdParcela, 2);
    EXPECT_EQ(n.Prestador.RazaoSocial, "Oficina Ltda");
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
    EXPECT_EQ(n.Prestador.Contato.Email, "of@exemplo.com.br");
    // A plain "&" proves that both layers of escaping were removed, and no more than those.
    EXPECT_EQ(n.Tomador.RazaoSocial, "Ana & Cia");
    EXPECT_EQ(n.Tomador.Endereco.Complemento, "Sala 2");
    EXPECT_EQ(n.Tomador.Contato.Email, "ana@exemplo.com.br");
    ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
    EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0]->Quantidade, 2);
    EXPECT_EQ(n.Servico.ItemServico[0]->Descricao, "Troca de óleo");
    EXPECT_EQ(n.Assinatura, "ABC123");
    // The notes keep the order of the answer, which the indexes 0 and 1 rely on.
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "902");

    // An amount the reader cannot read is one error, and the note keeps what it had.
    responderTexto(QStringLiteral("ConsultarNFSe"), QStringLiteral("ConsultaXmlNotaResult"),
                   (QStringLiteral("<XML>") +
                    QString(nfseDoc).replace(QStringLiteral("<IRRF>15.00"), QStringLiteral("<IRRF>quinze")) +
                    QStringLiteral("</XML>"))
                       .toHtmlEscaped());
    // Notes 901 and 902 are still in the list from the first query, so this reads over a stored
    // note instead of creating one.
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    TNFSeConsultaNFSeResponse& m = nfse->WebService().ConsultaNFSe();
    ASSERT_EQ(codigos(m.Erros()), QStringList{QStringLiteral("X999")});
    EXPECT_FALSE(m.Sucesso);
    // Still two: the failed reading neither adds a note nor removes one.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    // This 15 can only stem from the first query, as the second answer says "quinze".
    EXPECT_DOUBLE_EQ(nfse->NotasFiscais()[0]->NFSe().Servico.Valores.ValorIr, 15);
}

// The RPS groups of the city: the retained ISS amount in "IssRetido", one "Cnpj" for a CPF, the payment
// condition after the taker's groups, the rate divided by 100 unless the city says "NaoDividir100".
TEST_F(NFEletronicaNaCidade, TheRpsGroupsOfTheCity) {
    TNotaFiscal* n = nota();
    n->NFSe().Servico.Valores.ValorIssRetido = 5;
    // Given as a percentage; 5 divided by 100 is the "0.05" expected below.
    n->NFSe().Servico.Valores.Aliquota = 5;
    n->NFSe().CondicaoPagamento.DataVencimento = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
    n->NFSe().CondicaoPagamento.InstrucaoPagamento = QStringLiteral("Pagar no banco");
    // Written with three digits, so 7 becomes "007".
    n->NFSe().CondicaoPagamento.CodigoVencimento = 7;
    const QString rps = rpsEscrito();
    // Each fragment spans neighbouring elements, so it proves order and the absence of anything
    // between them. The last one ends in "</Tomador>", which makes the payment condition the final
    // group inside the taker.
    for (const char* t :
         {"<Valores><ValorServicos>100.00</ValorServicos><IssRetido>5.00</IssRetido>", "<Aliquota>0.05",
          "<IdentificacaoTomador><CpfCnpj><Cnpj>12345678909</Cnpj></CpfCnpj>",
          "<Endereco><Logradouro>Rua A</Logradouro><Numero>10</Numero><Bairro>Centro</Bairro>"
          "<CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep></Endereco>",
          "<CondicaoPagamento><DataVencimento>2024-04-05</DataVencimento><InstrucaoPagamento>Pagar no banco"
          "</InstrucaoPagamento><CodigoVencimento>007</CodigoVencimento></CondicaoPagamento></Tomador>"})
        EXPECT_TRUE(rps.contains(QString::fromUtf8(t))) << t << "\n" << rps.toStdString();
    // The taker's 11-digit number must appear under Cnpj alone, not under both names.
    EXPECT_FALSE(rps.contains(QStringLiteral("<Cpf>")));
    // The RPS held to a schema made from the city's element list.
    ASSERT_TRUE(n->XmlRps.contains(QStringLiteral("<CondicaoPagamento>")));
    // The validator returns its complaint as text, empty when the RPS fits; comparing with "" puts
    // that complaint into the failure message.
    EXPECT_EQ(
        talvex::test::SefazSimulador::validar(arquivo(QStringLiteral("rps.xsd")), n->XmlRps).toStdString(),
        "")
        << n->XmlRps.toStdString();
    // Holds for the whole batch, an empty element included.
    EXPECT_FALSE(rps.contains(QStringLiteral("Complemento")));

    // Done last because the setting stays on the provider: every RPS written from here on has the
    // rate undivided, 5 instead of 0.05.
    prov->GetConfigGeral().Params().SetAsString(QStringLiteral("NaoDividir100:"));
    EXPECT_TRUE(rpsEscrito().contains(QStringLiteral("<Aliquota>5"))) << rpsEscrito().toStdString();
}

// The INI form's payment condition: a due date as given, none when the form gives none (never the moment
// of reading).
TEST_F(NFEletronicaNaCidade, TheIniPaymentConditionKeepsItsDueDateOrNone) {
    // The form writes day before month, so 05/04/2024 is 5 April. In the second pair the line is
    // left out altogether, and a null date is expected.
    for (const auto& [vencimento, esperado] : std::vector<std::pair<QString, QDate>>{
             {QStringLiteral("DataVencimento=05/04/2024\n"), QDate(2024, 4, 5)}, {QString(), QDate()}}) {
        SCOPED_TRACE(vencimento.toStdString());
        TNFSe n;
        // The reader is run directly, without the service. It needs its target note and its bytes
        // before LerIni, and it fills the note through the pointer, so n has to outlive it.
        TNFSeR_NFEletronica r(*prov);
        r.NFSe = &n;
        // The due date line is appended at the end, which keeps it inside the CondicaoPagamento
        // section, the last one opened.
        r.Arquivo = (QStringLiteral("[IdentificacaoRps]\nNumero=7\n[CondicaoPagamento]\nQtdParcela=1\n"
                                    "InstrucaoPagamento=Boleto\n") +
                     vencimento)
                        .toUtf8();
        r.LerIni();
        EXPECT_EQ(n.CondicaoPagamento.InstrucaoPagamento, "Boleto");
        EXPECT_EQ(n.CondicaoPagamento.DataVencimento.date(), esperado);
    }
    // The creation date as the note has it, or none: written and read back, never the moment of writing.
    for (const QDateTime& criacao : {QDateTime(QDate(2024, 4, 1), QTime(9, 30)), QDateTime()}) {
        SCOPED_TRACE(criacao.toString(Qt::ISODate).toStdString());
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nota();
        TCondicaoPagamento& c = n->NFSe().CondicaoPagamento;
        c.QtdParcela = 1;
        c.DataVencimento = QDateTime(QDate(2024, 4, 5), QTime(0, 0));
        c.DataCriacao = criacao;
        const QString ini = n->GerarNFSeIni();
        // The line breaks on both sides pin the entire line: without a date the key is still
        // written, with nothing after the "=".
        EXPECT_TRUE(ini.contains(QStringLiteral("\r\nDataCriacao=") +
                                 (criacao.isValid() ? QStringLiteral("01/04/2024 09:30:00") : QString()) +
                                 QStringLiteral("\r\n")))
            << ini.toStdString();
        // Read into a new note, so the dates compared below can only come from the INI text.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(lida->LerArqIni(ini));
        // Compares date and time, 09:30 included; for the second case an invalid value must come
        // back as invalid.
        EXPECT_EQ(lida->NFSe().CondicaoPagamento.DataCriacao, criacao);
        EXPECT_EQ(lida->NFSe().CondicaoPagamento.DataVencimento.date(), QDate(2024, 4, 5));
    }
}

// Hand-made bad answers to the NFS-e query of a stored note: a server's HTML page with status 500, a cut
// answer and an empty body are one clear error each, the stored note left as it was; another note's
// document is stored as a note of its own, the stored one untouched.
TEST_F(NFEletronicaNaCidade, BadAnswersLeaveTheStoredNoteAsItWas) {
    // The total of 1000.00 serves as a mark by which the stored document is recognised later.
    const QString nota901 = QStringLiteral("<NFSE><NF><Numero>901</Numero><Referencia>15</Referencia></NF>"
                                           "<Totais><Valor_Total>1000.00</Valor_Total></Totais></NFSE>");
    // Builds the same envelope as responderTexto but returns it, because one case needs to cut it
    // and others send their own status and content type.
    const auto documento = [this](const QString& nfseDoc) {
        QString operacao = QStringLiteral("ConsultaXmlNota");
        return envelopeResposta(
            operacao + QStringLiteral("Response"),
            QStringLiteral("xmlns=\"") + kNsNFEletronica + QLatin1Char('"'),
            QStringLiteral("<ConsultaXmlNotaResult>") +
                (QStringLiteral("<XML>") + nfseDoc + QStringLiteral("</XML>")).toHtmlEscaped() +
                QStringLiteral("</ConsultaXmlNotaResult>"));
    };
    const std::string boa = documento(nota901);
    // One bad answer as the server would send it, with the piece of text expected in the error.
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        const char* contentType;
        const char* erro; // in the one error's text; none: no error, the other note stored beside
    };
    // The two HTML pages differ in status, and so in message: 500 is reported as the status
    // itself, 200 as content that is not the provider's. The cut answer is the first half of the
    // good one, so it begins as valid XML and breaks off. The last case is well formed and carries
    // 905, not the 901 asked for.
    const std::vector<Caso> casos = {
        {"an HTML error page", "<html><body><h1>500 - Internal server error.</h1></body></html>", 500,
         "text/html", "O servidor respondeu com o status HTTP 500."},
        {"an HTML page with status 200", "<html><body><h1>Manutenção</h1></body></html>", 200, "text/html",
         "não é uma resposta do provedor"},
        {"a cut answer", boa.substr(0, boa.size() / 2), 200, "text/xml; charset=utf-8", "não pôde ser lida"},
        {"an empty body", "", 200, "text/xml; charset=utf-8", "WebService retornou um XML vazio."},
        {"another note's document",
         documento(QStringLiteral("<NFSE><NF><Numero>905</Numero><Referencia>16</Referencia></NF></NFSE>")),
         200, "text/xml; charset=utf-8", nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each case builds its stored note anew, so that what one answer did cannot hide in the
        // next.
        nfse->NotasFiscais().Clear();
        // The good answer goes first, to put note 901 in the list by the same path that the bad
        // answer then takes.
        responderCom(QStringLiteral("ConsultarNFSe"), boa);
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        // Kept as a copy from before the second query, to compare with what the note holds
        // afterwards.
        const QString antes = nfse->NotasFiscais()[0]->XmlNfse();
        // Guards the comparison: if the stored XML were empty, "unchanged" would prove nothing.
        ASSERT_TRUE(antes.contains(QStringLiteral("1000.00")));

        // Replaces the good answer on the same route; the query that follows is identical, so only
        // the answer differs.
        responderCom(QStringLiteral("ConsultarNFSe"), k.corpo, k.status, k.contentType);
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        esperarDepoisDaConsulta(nfse->WebService().ConsultaNFSe(), k.erro, antes);
    }
}
