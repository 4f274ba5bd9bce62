#include "fiscal/nfse/tabela_codigos.h"

namespace talvex::nfse::leiaute {

QString TabelaCodigos::texto(int AValor) const {
    for (int i = 0; i < quantidade; ++i)
        if (linhas[i].valor == AValor && linhas[i].sentido != Codigo::SoLido)
            return QString::fromUtf8(linhas[i].codigo);
    return padrao ? QString::fromUtf8(padrao) : QString();
}

int TabelaCodigos::valor(bool& ok, const QString& ACodigo) const {
    const QString s = aparar ? ACodigo.trimmed() : ACodigo;
    int primeiro = -1;
    for (int i = 0; i < quantidade; ++i) {
        if (linhas[i].sentido == Codigo::SoEscrito)
            continue;
        if (primeiro < 0)
            primeiro = linhas[i].valor;
        if (QString::compare(s, QString::fromUtf8(linhas[i].codigo), Qt::CaseInsensitive) == 0) {
            ok = true;
            return linhas[i].valor;
        }
    }
    ok = false;
    return primeiro < 0 ? 0 : primeiro;
}

QString TabelaCodigos::descricao(int AValor) const {
    for (int i = 0; i < quantidade; ++i)
        if (linhas[i].valor == AValor && *linhas[i].descricao)
            return QString::fromUtf8(linhas[i].descricao);
    return QString();
}

bool TabelaCodigos::temDescricoes() const {
    for (int i = 0; i < quantidade; ++i)
        if (*linhas[i].descricao)
            return true;
    return false;
}

const Codigo* TabelaCodigos::doCodigo(const QString& ACodigo) const {
    const QString s = ACodigo.trimmed();
    for (int i = 0; i < quantidade; ++i)
        if (s == QString::fromUtf8(linhas[i].codigo))
            return &linhas[i];
    return nullptr;
}

const TabelaCodigos* Codigos::de(const std::type_info& ATipo) const {
    for (int i = 0; i < quantidade; ++i)
        if (*tabelas[i]->tipo == ATipo)
            return tabelas[i];
    return nullptr;
}

} // namespace talvex::nfse::leiaute
