#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDBConnection;
class TDataSet;
class TDBQuery;
class TDataSource;

namespace talvex::fiscal {
class FrameDados;
}
namespace talvex::report {
class Report;
class MemoryTable;
} // namespace talvex::report

enum class TTipoQRCode { qrMesa, qrComanda };

namespace talvex::sales {

// The restaurant tables on a frame connection of their own: the listing edited in place, the QR code of a
// table or of an order pad, and the printout of both.
class Mesas {
public:
    explicit Mesas(const TDBConnection& conexao);
    ~Mesas();

    std::unique_ptr<talvex::fiscal::FrameDados> Frame;
    TDBQuery& Lista() const;
    TDataSource* FonteLista() const;

    // The tables whose description holds the text, by description. A failure rolls back and raises.
    void Listar(const QString& pesquisa);
    void Adicionar();
    // Only when the listing has rows.
    void Editar();
    // The ordering app is told first; false when it did not take the change (its client said why and
    // dropped the pending change), and nothing is stored.
    bool Salvar();
    void Cancelar();
    // False when the ordering app did not take the deletion: the table stays.
    bool Excluir();

    // Installed by the program where the ordering app is in use: told of a table's save (the row being
    // added or changed) or deletion before it happens; false stops it.
    static inline std::function<bool(TDataSet& mesa, bool exclusao)> AvisarApp;
    // Ends the connection's transaction while the listing browses.
    void Commit();

    // "<uuid>|<description>" of the current table, or the order pad's own text.
    QString TextoQRCode(TTipoQRCode aTipoQRCode, const QString& aQRData = QString()) const;
    // One pixel per module, with a quiet zone of four modules; empty when there is nothing to encode.
    QImage GerarQRCode(TTipoQRCode aTipoQRCode, const QString& aQRData = QString()) const;

    // The pad numbers from de to ate; none unless both are numbers, none when ate is below de.
    static QList<qint64> Comandas(const QString& de, const QString& ate);
    // Every listed table, then the pads of the range, two codes a row.
    std::unique_ptr<talvex::report::Report> Impressao(const QString& de, const QString& ate);

private:
    std::unique_ptr<talvex::report::MemoryTable> m_codigos;
};

} // namespace talvex::sales
