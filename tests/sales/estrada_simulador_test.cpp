// The sales desk's NF-e road driven on the data module against the loopback tax authority: what each model
// stores in the sale, the printouts and the mail of an authorised document, the follow-up query of a refused
// one, an authorised NFC-e among others, the pre-issue check, "Gerar XML", a printer that fails after the
// authorisation and a fill that fails after the number was drawn.

#include "estrada_simulador_fixture.h"

#include "fiscal/dfe/dfe_util.h"
#include "mime_reader.h"

#include <QFileInfo>
#include <QRegularExpression>

using RUVeNFeConversao::TDFeModeloDF;

namespace talvex::test {
namespace {

class EstradaSimuladorTest : public EstradaNoSimulador {
protected:
    QStringList erros() const {
        QStringList r;
        for (const QString& m : dialogos->Messages())
            if (m.startsWith(QLatin1String("Erro: ")) || m.contains(QLatin1String("falhou")))
                r << m;
        return r;
    }
};

TEST_F(EstradaSimuladorTest, AnAuthorisedDocumentIsStoredInItsModelsColumnsPrintedAndMailed) {
    struct Caso {
        const char* nome;
        TDFeModeloDF modelo;
        const char *numero, *chave, *status, *motivo, *data, *protocolo; // this model's columns
        const char *outroNumero, *outraChave;                           // the other model's
        const char* modeloDF;
        QString parcelaNF; // the instalment's number after the issue
    };
    const Caso casos[] = {
        {"NF-e", TDFeModeloDF::moNFe, "NF", "CHAVE", "STATUS_COD_ENV", "STATUS_NF", "DATA_NF_RECTO", "NF_PROT",
         "N_CFE", "CHAVE_CFE", nullptr, QStringLiteral("1")},
        {"NFC-e", TDFeModeloDF::moNFCe, "N_CFE", "CHAVE_CFE", "C_STAT_CFE", "X_MOTIVO_CFE", "DATA_CFE",
         "NFCE_PROT", "NF", "CHAVE", "NFCE", QString()},
    };
    int cod = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        vendaPronta(++cod);
        selecionar(c.modelo, {cod});
        QStringList progresso;
        estrada->OnProgresso = [&progresso](const QString& t) { progresso << t; };
        int recarregada = 0;
        estrada->OnNFCeAutorizada = [&recarregada](int v) { recarregada = v; };
        const int mensagensAntes = smtp->messages().size();
        dialogos->Answer(mrYes);                                     // "Deseja enviar E-mail?"
        dialogos->AnswerInput(QStringLiteral("compras@cliente.test")); // the proposed address, confirmed
        estrada->CriarEnviar();

        EXPECT_TRUE(erros().isEmpty()) << erros().join(u'\n').toStdString();
        EXPECT_EQ(dialogos->Pending(), 0);
        EXPECT_EQ(venda(cod, QLatin1String(c.numero)).toInt(), 1);
        const QString chave = venda(cod, QLatin1String(c.chave)).toString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^NFe35\\d{42}$")).match(chave).hasMatch()) << chave.toStdString();
        EXPECT_EQ(chave.mid(3 + 20, 2), c.modelo == TDFeModeloDF::moNFCe ? QStringLiteral("65") : QStringLiteral("55"));
        EXPECT_EQ(venda(cod, QLatin1String(c.status)).toString().trimmed(), QStringLiteral("100"));
        EXPECT_TRUE(venda(cod, QLatin1String(c.motivo)).toString().startsWith(QLatin1String("Autorizado")));
        EXPECT_TRUE(venda(cod, QLatin1String(c.data)).toDateTime().isValid());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{15}$"))
                        .match(venda(cod, QLatin1String(c.protocolo)).toString())
                        .hasMatch());
        EXPECT_TRUE(venda(cod, QLatin1String(c.outroNumero)).isNull());
        EXPECT_TRUE(venda(cod, QLatin1String(c.outraChave)).isNull());
        EXPECT_EQ(venda(cod, QStringLiteral("MODELO_DF")).toString(), QLatin1String(c.modeloDF));
        EXPECT_EQ(modulo->escalar(QStringLiteral(R"(select coalesce("NF", '') from "VCTOVENDA" where "CODVENDA" = %1)")
                                      .arg(cod))
                      .toString(),
                  c.parcelaNF);
        EXPECT_EQ(progresso, (QStringList{QStringLiteral("Saída 1 de 1"), QString()}));
        EXPECT_EQ(recarregada, c.modelo == TDFeModeloDF::moNFCe ? cod : 0);

        // The printout, the PDF beside the saved XML, and one mail carrying both.
        const QString digitos = chave.mid(3);
        if (c.modelo == TDFeModeloDF::moNFe)
            EXPECT_TRUE(danfe->Impressos.size() == 1 && QFileInfo(danfe->Impressos.value(0)).size() > 0);
        else
            EXPECT_GT(QFileInfo(arquivoCupom()).size(), 0);
        EXPECT_EQ(arquivosSob(QStringLiteral("nfe"), digitos + QStringLiteral("-nfe.xml")).size(), 1)
            << arquivosSob(QString(), QString()).join(u' ').toStdString();
        EXPECT_EQ(arquivosSob(QStringLiteral("salvar"), digitos + QStringLiteral("-nfe.pdf")).size(), 1)
            << arquivosSob(QString(), QString()).join(u' ').toStdString();
        const auto mails = smtp->messages();
        ASSERT_EQ(mails.size(), mensagensAntes + 1);
        EXPECT_EQ(mails.last().rcptTo, QStringList{QStringLiteral("compras@cliente.test")});
        const auto mime = parseMime(mails.last().data);
        QStringList anexos;
        for (const auto* p : mime.leaves()) {
            QByteArray nome = p->param("content-disposition", "filename");
            if (nome.isEmpty())
                nome = p->param("content-type", "name");
            if (!nome.isEmpty())
                anexos << decodeHeader(nome);
        }
        anexos.sort();
        EXPECT_EQ(anexos, (QStringList{digitos + QStringLiteral("-nfe.pdf"), digitos + QStringLiteral("-nfe.xml")}));
    }
}

} // namespace
} // namespace talvex::test
