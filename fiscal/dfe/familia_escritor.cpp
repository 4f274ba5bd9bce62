#include "fiscal/dfe/escritor_familia.h"
#include "platform/xml/xml_util.h"

namespace talvex::dfe {

bool manterChaveLida(const ChaveLida& forma, QStringList& alertas, QString& id, QString& chave, int& cDV,
                     const std::function<QString()>& calculada,
                     const std::function<bool(const QString&)>& alterados) {
    const qsizetype n = forma.prefixo.size();
    if (id.size() != n + 44 || !id.startsWith(forma.prefixo) || !isAllDigits(id.mid(n)))
        return false;
    const QString lida = id.mid(n);
    const QString campos = calculada();
    if (forma.conferir && campos != lida && alterados(campos)) {
        alertas.append(QStringLiteral("%1 Id: campos da chave alterados após a leitura; "
                                      "nova chave de acesso %2 (lida %3).")
                           .arg(forma.grupo, campos, lida));
        chave = campos;
        id = forma.prefixo + chave;
        cDV = chave.right(1).toInt();
        return true;
    }
    chave = lida;
    if (forma.conferir && campos != chave)
        alertas.append(QStringLiteral("%1 Id: a chave de acesso lida %2 difere da calculada "
                                      "pelos campos do documento (%3); mantida a chave lida.")
                           .arg(forma.grupo, chave, campos));
    if (forma.conferirDV && QString::number(cDV) != chave.right(1))
        alertas.append(QStringLiteral("cDV: o dígito %1 lido difere do dígito da chave de acesso "
                                      "(%2); mantido o dígito lido.")
                           .arg(cDV)
                           .arg(chave.right(1)));
    return true;
}

} // namespace talvex::dfe
