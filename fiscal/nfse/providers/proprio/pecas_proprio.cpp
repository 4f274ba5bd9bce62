/*
 * Turns the outcome of token requests, single-RPS emissions and document readings into values and
 * error entries a provider can act on. umRpsPorVez, concluirToken and rpsGerado add to the
 * response's Erros() when something is amiss, while diaDoCampo raises instead. The token helpers
 * form a pair: esquecerToken has to run before the request, since concluirToken would accept a
 * token left from an earlier one.
 */
#include "fiscal/nfse/providers/proprio/pecas_proprio.h"

#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "platform/base/convert_error.h"

#include <QRegularExpression>

namespace talvex::nfse::proprio {

bool umRpsPorVez(TNFSeEmiteResponse& R, const char* AProvedor) {
    if (R.ModoEnvio == RUVeNFSeXConversao::TmodoEnvio::meUnitario)
        return true;
    *R.Erros().Add() = {QStringLiteral("X001"),
                        QStringLiteral("O provedor %1 recebe um RPS por vez: emita no modo unitário "
                                       "(meUnitario). Nada foi enviado.")
                            .arg(QLatin1String(AProvedor)),
                        QString()};
    return false;
}

void concluirToken(TNFSeGerarTokenResponse& R, const char* AConferir) {
    if (R.Erros().Count() == 0 && R.Token.isEmpty())
        *R.Erros().Add() = {QStringLiteral("X203"),
                            QStringLiteral("A prefeitura não devolveu um token de acesso: confira %1 e chame "
                                           "GerarToken de novo.")
                                .arg(QString::fromUtf8(AConferir)),
                            QString()};
    // Counted after X203 may have been added, so an answer with neither token nor message ends
    // with Sucesso false.
    R.Sucesso = R.Erros().Count() == 0;
}

std::optional<QString> conteudoDoElemento(const QString& texto, const QString& nome) {
    // The name must be followed by white space or the end of the tag, so a search for Nota passes
    // over NotaFiscal.
    const QRegularExpression abre(
        QStringLiteral("<(\\w+:)?%1(\\s[^>]*)?>").arg(QRegularExpression::escape(nome)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // The closing tag takes the prefix captured from the opening one; without a prefix captured(1)
    // is empty.
    const QString fecha = QStringLiteral("</") + m.captured(1) + nome + QLatin1Char('>');
    const qsizetype ini = m.capturedEnd();
    const qsizetype fim = texto.lastIndexOf(fecha, -1, Qt::CaseInsensitive);
    // A missing closing tag makes fim -1, which is below ini. With ini 3 and fim 7 the four
    // characters at 3 to 6 are returned.
    return fim < ini ? texto.mid(ini) : texto.mid(ini, fim - ini);
}

QDate diaDoCampo(const TRUVeXmlNode* pai, const talvex::dfe::Campo& c) {
    const QString t = leitura_abrasf::texto(pai, c).trimmed();
    if (t.isEmpty())
        return QDate();
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        throw EConvertError(
            QStringLiteral("Conteúdo inválido em %1: '%2' não é uma data").arg(c.tagTexto(), t));
    return d;
}

void esquecerToken(TNFSeGerarTokenResponse& R) {
    R.Token.clear();
    R.DataExpiracao = QDateTime();
}

bool rpsGerado(TNFSeWebserviceResponse& R, TNotaFiscal& ANota) {
    try {
        ANota.GerarXML();
        return true;
    } catch (const std::exception& e) {
        TNFSeEventoCollectionItem* erro = R.Erros().Add();
        erro->Codigo = QStringLiteral("X999");
        erro->Descricao =
            QStringLiteral("Erro ao gerar o RPS %1: ").arg(ANota.NFSe().IdentificacaoRps.Numero) +
            QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace talvex::nfse::proprio
