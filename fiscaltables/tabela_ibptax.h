#pragma once

#include "fiscaltables/consultas_fiscais.h"

#include <QString>
#include <functional>

class TDBQuery;

namespace talvex::fiscal {

// What the tax-estimate screen does with the data module's IBPTAX table, its ini setting and the company's
// IBPT token. Headless, so that the tests drive it.
class TabelaIBPTAX {
public:
    enum class ResultadoAPI { Valida, Atualizada, NaoEncontrado, SemConsulta };

    // On c's ZTIBPTAX and ZQIBPTAX, its company row and settings, its work and company-list connections.
    explicit TabelaIBPTAX(const ConsultasFiscais& c) : m_c(c) {}

    // The grid's query (the data module's ZTIBPTAX).
    TDBQuery& Tabela() const;
    void Abrir();
    void Fechar();
    // Rows whose description holds the text (any case).
    void PesquisarDescricao(const QString& texto);
    // The row of a code; raises for a code that is not a number.
    void MostrarCodigo(const QString& codigo);
    // Refreshes an absent or expired code from the service when the company has a token.
    ResultadoAPI BuscarAPI(const QString& codigo);

    // Replaces the whole table with the file's rows in one transaction: a failure keeps the old table and
    // raises. Returns the rows written (0 when the file yields none, and nothing changes). progresso gets
    // (row, last row) after each row.
    int Importar(const QString& arquivo, const std::function<void(int, int)>& progresso = {});
    // The lines the last import skipped, as the reader described them.
    QStringList LinhasIgnoradas() const;

    QString CaminhoArquivo() const;
    void GravarCaminhoArquivo(const QString& caminho);

    // The login company's token (a token stored in clear is still read); empty without one.
    QString Token() const;
    // Stores the token protected in the company register and commits the company list.
    void SalvarToken(const QString& token);

private:
    ConsultasFiscais m_c;
};

} // namespace talvex::fiscal
