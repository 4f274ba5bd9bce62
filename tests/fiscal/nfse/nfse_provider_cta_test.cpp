// CTA: the "Rps" document from its field tables (five service groups, the lines' total, the taker's type,
// the month of the competence), the lines the city cannot take refused before anything is sent; the batch
// and the cancellation as multipart posts with their security keys from the injected clock, never saved in
// the clear; the city's answers in each shape (notes, plain text, lists or root values, broken ones).

#include "provedor_municipal_fixture.h"
#include "qstring_print.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_cta.h"

#include <QCryptographicHash>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const QString kChaveCta = QStringLiteral("chave-cta-0123456789");

QString elementoDe(const QString& xml, const QString& tag) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    if (i < 0)
        return QStringLiteral("<ausente>");
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i);
    return xml.mid(i + abre.size(), f - i - abre.size());
}

} // namespace

class CidadeCTA : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = kChaveCta;
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        provedor = montar<pv::TRUVeNFSeProviderCTA200>(QStringLiteral("TRUVeNFSeProviderCTA200"),
                                                       QStringLiteral("nfse/ABRASF"));
        provedor->SetRelogio([this] { return agora; });
    }
    TNotaFiscal& nota(int numero, int linhas = 2) {
        TNotaFiscal* n = novaNota(numero);
        TNFSe& x = n->NFSe();
        x.DataEmissaoRps = x.DataEmissao;
        for (int i = 0; i < linhas; ++i) {
            TItemServicoCollectionItem& it = *x.Servico.ItemServico.New();
            it.Descricao = QStringLiteral("Linha %1").arg(i + 1);
            it.Quantidade = i + 2;
            it.ValorUnitario = 10.5;
        }
        return *n;
    }
    void responderTexto(const std::string& corpo, const std::string& tipo = "text/xml; charset=utf-8") {
        sim->esquecerRespostas(kBase);
        NFSeResposta r;
        r.contentType = tipo;
        r.body = corpo;
        sim->responder(kBase, r);
    }
    TNFSeEmiteResponse& emitir() { return emitirLote(TmodoEnvio::meLoteAssincrono, QStringLiteral("7")); }
    TNFSeCancelaNFSeResponse& cancelar(const QString& motivo = QStringLiteral("Erro na emissão")) {
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.MotCancelamento = motivo;
        nfse->CancelarNFSe(c);
        return nfse->WebService().CancelaNFSe();
    }
    // The one file part of the last post.
    QString parteEnviada() const {
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.partes.size(), 1u);
        return q.partes.empty() ? QString() : QString::fromStdString(q.partes[0].content);
    }
    static QString esperada(const QString& data, QCryptographicHash::Algorithm alg, bool hex) {
        const QByteArray h = QCryptographicHash::hash(
            (QStringLiteral("12.345.678/0001-95") + kChaveCta + data).toLatin1(), alg);
        return QString::fromLatin1((hex ? h.toHex() : h).toBase64());
    }
    std::shared_ptr<pv::TRUVeNFSeProviderCTA200> provedor;
    QDateTime agora{QDate(2024, 3, 5), QTime(10, 20, 30)};
};

TEST_F(CidadeCTA, TheClassForEveryVersionAndTheCodeTable) {
    for (const char* versao : {"", "2.00", "1.00"}) {
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=SP\nProvedor=CTA\nVersao=%1\n")
                .arg(QLatin1String(versao))
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        EXPECT_NE(dynamic_cast<pv::TRUVeNFSeProviderCTA200*>(TRUVeNFSeXProviderManager::GetProvider(c).get()),
                  nullptr)
            << versao;
    }
    struct Caso {
        const char* texto;
        TTipoTributacaoRPS tipo;
        bool ok;
    };
    for (const Caso& k : {Caso{"0", TTipoTributacaoRPS::ttTribnoMun, true},
                          Caso{"2", TTipoTributacaoRPS::ttTribnoMunIsento, true},
                          Caso{"5", TTipoTributacaoRPS::ttRetidonoMun, true},
                          Caso{"9", TTipoTributacaoRPS::ttTribnoMun, false}}) {
        bool ok = !k.ok;
        EXPECT_EQ(provedor->StrToTipoTributacaoRPS(ok, QString::fromLatin1(k.texto)), k.tipo) << k.texto;
        EXPECT_EQ(ok, k.ok) << k.texto;
    }
    EXPECT_EQ(provedor->TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttTribforaMunImune), "2");
    EXPECT_EQ(provedor->TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttExpServicos), "");
}

// Two lines fill the first two groups and the total; the other three go with zeros; the month of the
// competence whatever the machine's format; an unidentified taker, a lost tax burden and an export type
// written empty with their alerts.
TEST_F(CidadeCTA, TheRpsDocument) {
    TNotaFiscal& n = nota(15);
    TNFSe& x = n.NFSe();
    x.Servico.Valores.ValorLiquidoNfse = 80;
    x.Servico.Valores.ValorTotalTributos = 20;
    x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJforaMunicipio;
    const QString xml = RemoverDeclaracaoXml(n.GerarXML()).trimmed();
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<Rps><IdentificacaoRps><Numero>15</Numero><DataDeEmissao>"
                                              "2024-03-05T10:20:30</DataDeEmissao><Competencia>03-2024"
                                              "</Competencia>")))
        << xml.toStdString();
    EXPECT_EQ(elementoDe(xml, QStringLiteral("Servico1")),
              "<QuantidadeDoItem>2</QuantidadeDoItem><DescritivoDoItem>Linha 1</DescritivoDoItem>"
              "<ValorUnitarioDoItem>10.50</ValorUnitarioDoItem><ValorTotalDoItem>21.00</ValorTotalDoItem>");
    EXPECT_EQ(elementoDe(xml, QStringLiteral("Servico2")).right(42),
              "<ValorTotalDoItem>31.50</ValorTotalDoItem>");
    EXPECT_EQ(elementoDe(xml, QStringLiteral("Servico5")),
              "<QuantidadeDoItem>0</QuantidadeDoItem><DescritivoDoItem></DescritivoDoItem>"
              "<ValorUnitarioDoItem>0.00</ValorUnitarioDoItem><ValorTotalDoItem>0.00</ValorTotalDoItem>");
    EXPECT_FALSE(xml.contains(QStringLiteral("<Servico6>")));
    EXPECT_EQ(elementoDe(xml, QStringLiteral("ValorTotalDosServicos")), "52.50");
    EXPECT_EQ(elementoDe(xml, QStringLiteral("CargaTributariaTotal")), "25.00");
    EXPECT_EQ(elementoDe(xml, QStringLiteral("Tipo")), "1");
    EXPECT_EQ(elementoDe(xml, QStringLiteral("RazaoSocial")), "Ana &amp; Cia");
    EXPECT_TRUE(
        xml.endsWith(QStringLiteral("<Cep>01001000</Cep><TelefoneContatoTomador></TelefoneContatoTomador>"
                                    "<EmailTomador></EmailTomador></Endereco></Rps>")))
        << xml.toStdString();

    x.Servico.Valores.ValorLiquidoNfse = 0;
    x.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPFNaoIdentificada;
    x.TipoTributacaoRPS = TTipoTributacaoRPS::ttExpServicos;
    const QString vazio = n.GerarXML();
    EXPECT_EQ(elementoDe(vazio, QStringLiteral("CargaTributariaTotal")), "0.00");
    EXPECT_TRUE(vazio.contains(QStringLiteral("<Tipo></Tipo>"))) << vazio.toStdString();
    EXPECT_TRUE(vazio.contains(QStringLiteral("<TipoDeTributacao></TipoDeTributacao>")))
        << vazio.toStdString();
    EXPECT_TRUE(n.Alertas().contains(QStringLiteral("Tipo do tomador"))) << n.Alertas().toStdString();
    EXPECT_TRUE(n.Alertas().contains(QStringLiteral("Tipo de tributação"))) << n.Alertas().toStdString();
}

// Seven lines, or a fractional quantity, would go written short or as zero while the total counts them:
// the batch is refused naming the RPS and the line, and nothing reaches the city.
TEST_F(CidadeCTA, LinesTheCityCannotTakeAreRefused) {
    struct Caso {
        const char* nome;
        int linhas;
        double quantidade;
        const char* texto;
    };
    for (const Caso& k :
         {Caso{"seven lines", 7, 1, "Máximo 5"}, Caso{"a quantity of 1.5", 2, 1.5, "linha de serviço 2"}}) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNotaFiscal& n = nota(15, k.linhas);
        n.NFSe().Servico.ItemServico[k.linhas - 1]->Quantidade = k.quantidade;
        const size_t antes = sim->requisicoes().size();
        TNFSeEmiteResponse& r = emitir();
        EXPECT_FALSE(r.Sucesso);
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("RPS 15"))) << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// The batch: the declaration first, the SHA-256 key of CNPJ, access key and moment, "1" for homologation;
// the key the same within a second and another in the next; the city's note stored on its RPS with its
// link unescaped; the key in no envelope kept.
TEST_F(CidadeCTA, TheBatchWithItsKey) {
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    nota(15);
    const std::string resposta =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <Nfse><IdentificacaoRps><Numero>15</Numero>"
        "</IdentificacaoRps><NumeroNFSe>901</NumeroNFSe><DataEmissaoNFSe>05/03/2024 "
        "10:21:00</DataEmissaoNFSe>"
        "<LinkNFSe>https://cidade.example/n?a=1&amp;amp;b=2</LinkNFSe><CodigoVerificacao>XY9"
        "</CodigoVerificacao></Nfse>\n</a>";
    responderTexto(resposta);
    TNFSeEmiteResponse& r = emitir();
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    const QString enviada = parteEnviada();
    EXPECT_TRUE(enviada.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RpsNfse "
                                                  "versao=\"2.00\" Id=\"7\"><ChaveSeguranca>")))
        << enviada.toStdString();
    const QString chave = elementoDe(enviada, QStringLiteral("ChaveSeguranca"));
    EXPECT_EQ(chave, esperada(QStringLiteral("2024-03-05T10:20:30"), QCryptographicHash::Sha256, true));
    EXPECT_EQ(elementoDe(enviada, QStringLiteral("Producao")), "1");
    EXPECT_EQ(elementoDe(enviada, QStringLiteral("DataEmissao")), "2024-03-05T10:20:30");
    EXPECT_TRUE(enviada.contains(QStringLiteral("<ListaRps><Rps><IdentificacaoRps><Numero>15</Numero>")))
        << enviada.toStdString();
    EXPECT_FALSE(r.EnvelopeEnvio.contains(chave)) << r.EnvelopeEnvio.toStdString();
    EXPECT_FALSE(r.EnvelopeEnvio.contains(kChaveCta));
    ASSERT_EQ(r.Resumos().Count(), 1);
    EXPECT_EQ(r.Resumos()[0]->NumeroNota, "901");
    EXPECT_EQ(r.Resumos()[0]->Link, "https://cidade.example/n?a=1&b=2");
    EXPECT_EQ(r.Resumos()[0]->Data.date(), QDate(2024, 3, 5));
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<NumeroNFSe>901</NumeroNFSe>")));

    emitir();
    EXPECT_EQ(elementoDe(parteEnviada(), QStringLiteral("ChaveSeguranca")), chave);
    agora = agora.addSecs(1);
    emitir();
    EXPECT_NE(elementoDe(parteEnviada(), QStringLiteral("ChaveSeguranca")), chave);

    // The issue instant in ISO form keeps its offset; without one, and without seconds, the city's clock.
    for (const auto& [texto, utc] : {std::pair{"2024-03-05T10:21:00-02:00", QTime(12, 21)},
                                     std::pair{"2024-03-05T10:21", QTime(13, 21)}}) {
        SCOPED_TRACE(texto);
        std::string outra = resposta;
        outra.replace(outra.find("05/03/2024 10:21:00"), 19, texto);
        responderTexto(outra);
        TNFSeEmiteResponse& e = emitir();
        EXPECT_EQ(codigos(e.Erros()), QStringList()) << textos(e.Erros());
        ASSERT_EQ(e.Resumos().Count(), 1);
        EXPECT_EQ(e.Resumos()[0]->Data.toUTC(), QDateTime(QDate(2024, 3, 5), utc, QTimeZone::utc()));
    }
}

// The city's refusals of a batch: a plain-text answer (holding markup) is one error of its whole text; its
// messages and the RPS state; an answer about an RPS not sent, an empty body or cut XML store nothing.
TEST_F(CidadeCTA, TheBatchAnswersThatStoreNothing) {
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList codigos;
        const char* descricao;
    };
    const Caso casos[] = {
        {"plain text", "Erro <b>interno &amp; fim", {""}, "Erro <b>interno & fim"},
        {"messages and the state",
         "<a><mensagem><Mensagem>Chave inválida</Mensagem></mensagem><Rps><NumeroRPS>15</NumeroRPS>"
         "<EstadoDoRPS>Rejeitado</EstadoDoRPS></Rps></a>",
         {""},
         "Chave inválida"},
        {"another RPS",
         "<a><Nfse><IdentificacaoRps><Numero>99</Numero></IdentificacaoRps><NumeroNFSe>905</NumeroNFSe></"
         "Nfse></a>",
         {"X204"},
         "RPS 99"},
        {"empty body", "", {}, "vazio"},
        {"cut XML", "<a><Nfse><IdentificacaoRps><Numero>15</Numero></a>", {}, ""},
        {"no note", "<a></a>", {"X203"}, "nenhuma NFSe"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        nota(15);
        responderTexto(k.corpo, "text/html; charset=utf-8");
        TNFSeEmiteResponse& r = emitir();
        EXPECT_FALSE(r.Sucesso);
        ASSERT_GE(r.Erros().Count(), 1);
        if (!k.codigos.isEmpty())
            EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.descricao))) << textos(r.Erros());
        EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
        // The refused RPS's number and state, as the answer and as its summary.
        if (k.corpo.find("<EstadoDoRPS>") != std::string::npos) {
            EXPECT_EQ(r.NumeroRps, QStringLiteral("15"));
            EXPECT_EQ(r.DescSituacao, QStringLiteral("Rejeitado"));
            ASSERT_EQ(r.Resumos().Count(), 1);
            EXPECT_EQ(r.Resumos()[0]->NumeroRps, QStringLiteral("15"));
            EXPECT_EQ(r.Resumos()[0]->DescSituacao, QStringLiteral("Rejeitado"));
        }
    }
    EXPECT_EQ(nfse->WebService().Emite().Erros().Count(), 1);
}

// The cancellation: no declaration, the SHA-1 key of the moment, "2" in production; a list answer stores
// the note, root values give the result and store nothing; the reason and the number required first.
TEST_F(CidadeCTA, TheCancellation) {
    nota(15).NFSe().Numero = QStringLiteral("901");
    responderTexto(
        "<a><nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf><numero_nfse>901"
        "</numero_nfse><serie_nfse>E</serie_nfse><data_nfse>05/03/2024</data_nfse><hora_nfse>11:00:00"
        "</hora_nfse><situacao_codigo_nfse>2</situacao_codigo_nfse><situacao_descricao_nfse>Cancelada"
        "</situacao_descricao_nfse></nf></nfse></a>");
    TNFSeCancelaNFSeResponse& r = cancelar(QStringLiteral("Erro <na> emissao"));
    EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
    const QString enviada = parteEnviada();
    EXPECT_EQ(enviada.toStdString(),
              (QStringLiteral("<CancelaNfse versao=\"2.00\" Id=\"901\"><ChaveSeguranca>") +
               esperada(QStringLiteral("2024-03-05T10:20:30"), QCryptographicHash::Sha1, false) +
               QStringLiteral("</ChaveSeguranca><Producao>2</Producao><Prestador><DataEmissao>"
                              "2024-03-05T10:20:30</DataEmissao><Cnpj>12.345.678/0001-95</Cnpj>"
                              "</Prestador><Nfse><IdentificacaoNfse><Numero>901</Numero>"
                              "</IdentificacaoNfse><Justificativa>Erro &lt;na&gt; emissao"
                              "</Justificativa></Nfse></CancelaNfse>"))
                  .toStdString());
    ASSERT_EQ(r.Resumos().Count(), 1);
    EXPECT_EQ(r.Resumos()[0]->DescSituacao, "Cancelada");
    EXPECT_EQ(r.Resumos()[0]->Data,
              QDateTime(QDate(2024, 3, 5), QTime(11, 0), r.Resumos()[0]->Data.timeZone()));
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<situacao_codigo_nfse>2")));

    nfse->NotasFiscais().Clear();
    nota(15);
    responderTexto("<a><numero_nfse>901</numero_nfse><situacao_codigo_nfse>2</situacao_codigo_nfse></a>");
    TNFSeCancelaNFSeResponse& s = cancelar();
    EXPECT_EQ(codigos(s.Erros()), QStringList()) << textos(s.Erros());
    EXPECT_EQ(s.NumeroNota, "901");
    EXPECT_EQ(s.Situacao, "2");
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());

    // The list in the city's namespace is still the list.
    nfse->NotasFiscais().Clear();
    nota(15).NFSe().Numero = QStringLiteral("901");
    responderTexto("<a><nfse xmlns=\"urn:cta\"><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps>"
                   "<nf><numero_nfse>901</numero_nfse><situacao_codigo_nfse>2</situacao_codigo_nfse></nf>"
                   "</nfse></a>");
    TNFSeCancelaNFSeResponse& p = cancelar();
    EXPECT_EQ(codigos(p.Erros()), QStringList()) << textos(p.Erros());
    ASSERT_EQ(p.Resumos().Count(), 1);
    EXPECT_EQ(p.Resumos()[0]->NumeroNota, "901");
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("situacao_codigo_nfse>2")));

    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(codigos(cancelar(QString()).Erros()), QStringList{"X110"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// A list whose first note comes without its data ("nf"): an error, that note left as it was, and the note of
// the other RPS stored all the same.
TEST_F(CidadeCTA, ACancelledNoteWithoutItsDataStoresNothingOfIt) {
    nfse->NotasFiscais().Clear();
    nota(15).NFSe().Numero = QStringLiteral("900");
    nota(16).NFSe().Numero = QStringLiteral("901");
    responderTexto("<a><nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps></nfse><nfse><rps>"
                   "<nro_recibo_provisorio>16</nro_recibo_provisorio></rps><nf><numero_nfse>901</numero_nfse>"
                   "<situacao_codigo_nfse>2</situacao_codigo_nfse></nf></nfse></a>");
    TNFSeCancelaNFSeResponse& r = cancelar();
    EXPECT_EQ(codigos(r.Erros()), QStringList{"X999"}) << textos(r.Erros());
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
    EXPECT_TRUE(nfse->NotasFiscais()[1]->XmlNfse().contains(QStringLiteral("situacao_codigo_nfse>2")));
}

// A cancellation's moment the city gives as no date is told, never dropped in silence: the note is stored,
// the moment left unset, an alert names the element and its text; in the list and at the root alike.
TEST_F(CidadeCTA, ACancellationsUnreadableMomentIsTold) {
    for (const char* corpo :
         {"<a><nfse><rps><nro_recibo_provisorio>15</nro_recibo_provisorio></rps><nf>"
          "<numero_nfse>901</numero_nfse><data_nfse>31/02/2024</data_nfse><hora_nfse>11:00"
          "</hora_nfse></nf></nfse></a>",
          "<a><numero_nfse>901</numero_nfse><data_nfse>31/02/2024</data_nfse></a>"}) {
        SCOPED_TRACE(corpo);
        nfse->NotasFiscais().Clear();
        nota(15).NFSe().Numero = QStringLiteral("901");
        responderTexto(corpo);
        TNFSeCancelaNFSeResponse& r = cancelar();
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        EXPECT_EQ(r.NumeroNota.isEmpty() ? r.Resumos()[0]->NumeroNota : r.NumeroNota, "901");
        EXPECT_FALSE(r.RetCancelamento().DataHora.isValid());
        ASSERT_EQ(r.Alertas().Count(), 1);
        EXPECT_TRUE(r.Alertas()[0]->Descricao.contains(QStringLiteral("data_nfse")) &&
                    r.Alertas()[0]->Descricao.contains(QStringLiteral("31/02/2024")))
            << r.Alertas()[0]->Descricao.toStdString();
    }
}

// A note of the city gives its link; a CTA RPS cannot be loaded back, and the list stays as it was.
TEST_F(CidadeCTA, LoadingDocuments) {
    nfse->NotasFiscais().Clear();
    nota(15);
    const QString rps = nfse->NotasFiscais()[0]->GerarXML();
    nfse->NotasFiscais().Clear();
    try {
        nfse->NotasFiscais().LoadFromString(rps);
        ADD_FAILURE() << "carregado";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não pode ser carregado")))
            << e.what();
    }
    EXPECT_EQ(nfse->NotasFiscais().Count(), 0);

    // A text naming "NOTA" in a remark is still an RPS.
    TNotaFiscal& n = nota(16);
    n.NFSe().OutrasInformacoes = QStringLiteral("NOTA de entrega");
    const QString comNota = n.GerarXML();
    nfse->NotasFiscais().Clear();
    EXPECT_ANY_THROW(nfse->NotasFiscais().LoadFromString(comNota));
    EXPECT_EQ(nfse->NotasFiscais().Count(), 0);

    ASSERT_TRUE(nfse->NotasFiscais().LoadFromString(QStringLiteral("<NOTA><Numero>901</Numero></NOTA>")));
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().tpXML, TtpXML::txmlNFSe);
}
