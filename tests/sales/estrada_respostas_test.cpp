// What the desk's NF-e road stores for each kind of answer of the tax authority, on both roads (the
// synchronous answer and the answer by receipt): exactly the answer's status, protocol and instant, or
// nothing but the key with a message saying why. The protocols are dated at another offset than the
// company's, so that a reading that drops the offset stores the wrong clock; the suite runs under three
// machine time zones.

#include "estrada_simulador_fixture.h"

#include "fiscal/dfe/dfe_utils_doc.h"

#include <QDirIterator>
#include <QFile>
#include <QTimeZone>

using RUVeNFeConversao::TDFeModeloDF;

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace talvex::test::estrada_respostas_test {
namespace {

// 13:31:02 at -04:00 is 14:31:02 on the company's clock (Sao Paulo, -03:00).
const QString kInstante = QStringLiteral("2026-03-10T13:31:02-04:00");
const QString kRelogioEmpresa = QStringLiteral("2026-03-10 14:31:02");

class EstradaRespostasTest : public EstradaNoSimulador {
protected:
    static QString chaveNFe(int numero, int codigo) {
        // The key's month is the issuer's (São Paulo's), whatever zone the test runs in.
        const QDate hoje = QDateTime::currentDateTime().toTimeZone(QTimeZone("America/Sao_Paulo")).date();
        return RUVeDFeUtil::GerarChaveAcesso(35, hoje, QString::fromLatin1(kCNPJ), 1, numero, 1, codigo, 55);
    }
    QString texto(int cod, const char* coluna) const {
        const QVariant v = venda(cod, QLatin1String(coluna));
        return v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed();
    }
    QString data(int cod) const {
        const QVariant v = venda(cod, QStringLiteral("DATA_NF_RECTO"));
        return v.isNull() ? QStringLiteral("<null>")
                          : v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // The XML of a key saved in the documents' folder, empty when none was saved.
    QString xmlSalvo(const QString& chave) const {
        for (QDirIterator it(pasta.filePath(QStringLiteral("nfe")), {chave + QStringLiteral("-nfe.xml")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                return QString::fromUtf8(f.readAll());
        }
        return QString();
    }
};

TEST_F(EstradaRespostasTest, EachAnswerStoresExactlyItsStatusProtocolAndInstantOrNothing) {
    using A = SefazNFe::Avaria;
    struct Caso {
        const char* nome;
        int recusa;         // the authority's refusal of the key; 0: authorised
        A avaria;           // on the service that answers for the document
        bool duplicada;     // authorised before, its answer lost: the send answers 204
        const char* status; // what the sale keeps; nullptr: nothing
        bool protocolo;
        const char* mensagem; // in the error shown; nullptr: none shown
    };
    const Caso casos[] = {
        {"authorised", 0, A::nenhuma, false, "100", true, nullptr},
        {"denied", 302, A::nenhuma, false, "302", true, "Uso Denegado"},
        {"rejected, the answer naming a protocol", 539, A::nenhuma, false, "539", false,
         "Rejeição: Duplicidade de NF-e com diferença"},
        {"duplicate, then the query", 0, A::nenhuma, true, "100", true, nullptr},
        {"answer of the production environment", 0, A::outroAmbiente, false, nullptr, false,
         "ambiente de Produção, mas o pedido foi feito em Homologação"},
        {"protocol of another key", 0, A::outraChave, false, nullptr, false, "e não da chave pedida"},
        {"SOAP fault", 0, A::falhaSoap, false, nullptr, false, ""},
        {"HTML error page", 0, A::html500, false, nullptr, false, ""},
        {"body cut in the middle", 0, A::corpoTruncado, false, nullptr, false, ""},
    };
    autoridade->setInstante(kInstante);
    autoridade->setProtocoloNasRecusas(true);
    int cod = 100;
    for (const bool sincrono : {true, false}) {
        autoridade->setSincronoConcedido(sincrono);
        const QString servico = sincrono ? sefaz_nfe::Autorizacao : sefaz_nfe::RetAutorizacao;
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(sincrono ? "synchronous: " : "by receipt: ") + c.nome);
            ++cod;
            const int numero = 500 + cod;
            vendaPronta(
                cod, {{QStringLiteral("NF"), numero}, {QStringLiteral("CNF"), QStringLiteral("41526374")}});
            const QString chave = chaveNFe(numero, 41526374);
            if (c.recusa)
                autoridade->recusar(chave, c.recusa,
                                    QStringLiteral("Rejeição: Duplicidade de NF-e com diferença na "
                                                   "Chave de Acesso"));
            if (c.recusa == 302)
                autoridade->recusar(chave, 302,
                                    QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário"));
            if (c.duplicada) {
                selecionar(TDFeModeloDF::moNFe, {cod});
                dialogos->Answer(mrNo);
                estrada->CriarEnviar();
                ASSERT_EQ(texto(cod, "STATUS_COD_ENV"), QStringLiteral("100"));
                s_db->exec(
                    QStringLiteral(R"(UPDATE "VENDAS" SET "STATUS_COD_ENV" = NULL, "STATUS_NF" = NULL, )"
                                   R"("NF_PROT" = NULL, "DATA_NF_RECTO" = NULL WHERE "CODVENDA" = %1)")
                        .arg(cod));
            }
            autoridade->avariar(servico, c.avaria);
            const int vistas = dialogos->Messages().size();
            selecionar(TDFeModeloDF::moNFe, {cod});
            // The error shown, or "Deseja enviar E-mail?" (not asked when the query settles a duplicate).
            if (!c.duplicada)
                dialogos->Answer(c.mensagem ? mrOk : mrNo);
            estrada->CriarEnviar();
            autoridade->avariar(servico, A::nenhuma);

            EXPECT_EQ(dialogos->Pending(), 0);
            const QStringList erros = dialogos->Messages().mid(vistas).filter(QStringLiteral("Erro: Saída "));
            if (c.mensagem) {
                ASSERT_EQ(erros.size(), 1) << dialogos->Messages().mid(vistas).join(u'\n').toStdString();
                EXPECT_TRUE(erros.first().contains(QString::fromUtf8(c.mensagem)))
                    << erros.first().toStdString();
                EXPECT_GT(erros.first().size(), QStringLiteral("Erro: Saída %1 - ").arg(cod).size() + 10)
                    << erros.first().toStdString();
            } else {
                EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
            }
            // The number stays with the sale and the key is stored, whatever came back.
            EXPECT_EQ(texto(cod, "NF"), QString::number(numero));
            EXPECT_EQ(texto(cod, "CHAVE").remove(QStringLiteral("NFe")), chave);
            EXPECT_EQ(texto(cod, "STATUS_COD_ENV"),
                      c.status ? QString::fromLatin1(c.status) : QStringLiteral("<null>"));
            EXPECT_EQ(texto(cod, "NF_PROT"),
                      c.protocolo ? autoridade->protocolo(chave) : QStringLiteral("<null>"));
            if (c.protocolo)
                EXPECT_FALSE(autoridade->protocolo(chave).isEmpty());
            EXPECT_EQ(data(cod), c.status ? kRelogioEmpresa : QStringLiteral("<null>"));
            if (!c.status)
                EXPECT_EQ(texto(cod, "STATUS_NF"), QStringLiteral("<null>"));
            if (c.recusa == 302) {
                // The denied document is kept as processed, with the authority's protocol.
                const QString xml = xmlSalvo(chave);
                EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>302</cStat>")) &&
                            xml.contains(QStringLiteral("<nProt>") + autoridade->protocolo(chave)))
                    << xml.right(600).toStdString();
            }
        }
    }
}

} // namespace
} // namespace talvex::test::estrada_respostas_test
