#pragma once

#include <QString>
#include <optional>

class TCustomIniFile;

namespace talvex::host {

// Reads keys strictly: every conversion is checked while the steps are gathered, and the steps are applied
// only when all of them read, so a bad value never leaves a configuration half done.
class LeitorComponente {
public:
    explicit LeitorComponente(TCustomIniFile& ini) : m_ini(ini) {}

    QString texto(const QString& secao, const QString& chave, const QString& padrao = QString());
    bool presente(const QString& secao, const QString& chave) { return !texto(secao, chave).isEmpty(); }
    // A protected value comes back in clear; a value the installation key cannot open is an error.
    QString protegido(const QString& secao, const QString& chave);
    std::optional<int> inteiroPresente(const QString& secao, const QString& chave);
    int inteiro(const QString& secao, const QString& chave, int padrao) {
        return inteiroPresente(secao, chave).value_or(padrao);
    }
    // Booleans as the ini writes them: any integer other than 0 is true; a word is an error.
    bool booleano(const QString& secao, const QString& chave, bool padrao);
    // The position in an enumeration of quantidade entries. A position this version does not know (the
    // register keeps such a value as it is) leaves the property as it was.
    int ordinal(const QString& secao, const QString& chave, int padrao, int quantidade, int atual);

    void falha(const QString& mensagem) {
        if (m_erro.isEmpty())
            m_erro = mensagem;
    }
    // Raises EConfiguracaoComponente with the first error found; nothing was applied yet.
    void conferir() const;

private:
    TCustomIniFile& m_ini;
    QString m_erro;
};

// A company's key of a document's settings: the key's root followed by the company's CNPJ.
struct ChaveEmpresa {
    QString cnpj;
    QString operator()(const char* raiz) const { return QString::fromLatin1(raiz) + cnpj; }
};

} // namespace talvex::host
