#pragma once
// Internal to the engine: one generation of one report (or of a sub-report
// inside a band of its parent).
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"

#include <optional>
#include <vector>

namespace pistagem::report {

class Generator : public PrintContext {
public:
    Generator(Report& report, const GenerateOptions& options, Generator* parent = nullptr);

    Document run();
    // A sub-report: its bands stacked into one block of the given width.
    Block runEmbedded(double width);

    // PrintContext
    Report& report() override { return r_; }
    Band* band() override { return band_; }
    int pageNo() const override;
    QVariant value(const QString& field) const override;
    QVariant calcValue(const QString& name) const override;
    QDateTime printTime() const override { return opt_.printTime; }

private:
    struct Calc {
        Element* element;
        int field = -1;
        int level = -1; // group index that resets it; -1 = never
        double sum = 0, min = 0, max = 0;
        qint64 count = 0;
        bool any = false;
        void reset()
        {
            sum = min = max = 0;
            count = 0;
            any = false;
        }
        QVariant value() const;
    };
    struct Pending {
        Block block;
        bool columnar = false;
        bool breakBefore = false;
    };

    void prepare();
    void walkRows();
    int fieldIndexOrThrow(const QString& field) const;
    void snapshot();
    void accumulate();
    void resetCalcs(int fromLevel);

    void emitBand(Band& band, bool columnar = false, bool breakBefore = false);
    void emit(Block block, bool columnar, bool breakBefore);
    void flushPending();
    void flushColumnRun();
    void closeGroups(int fromLevel);

    // layout of one band instance (BandLayout.cpp)
    Block layoutBand(Band& band, double width);
    Block layoutElements(Band& band, const QString& region, double width, double designHeight, bool& grew);
    QString elementText(Element& e);
    QVariant fieldValue(Element& e);

    // pages (top level only)
    void newPage();
    void finishPage();
    void place(Block block, bool columnar);
    void putItems(const Block& block, double x, double y);
    void putItems(Block&& block, double x, double y);
    double bodyWidth() const;
    double columnWidth() const;

    Report& r_;
    GenerateOptions opt_;
    Generator* parent_;
    bool embedded_ = false;
    double width_ = 0;
    Band* band_ = nullptr;

    const QVariantList* cur_ = nullptr; // the current row
    const QVariantList* prev_ = nullptr; // the row before it
    QVariantList buf_[2]; // rows copied from sources that keep none
    int bufIdx_ = 0;
    mutable QHash<QString, int> fieldCache_;
    std::vector<Calc> calcs_;
    QHash<const Element*, int> calcOf_;
    std::vector<int> groupField_;

    // output
    std::vector<Block> stacked_; // embedded
    std::vector<Block> columnRun_; // embedded: detail rows in columns
    std::vector<Pending> pending_;
    int bufferDepth_ = 0;
    std::vector<std::optional<Block>> activeHeaders_;
    Document doc_;
    double y_ = 0;
    double bodyTop_ = 0;
    bool hasBody_ = false;
    bool inColumns_ = false;
    int col_ = 0;
    double colTop_ = 0, colMax_ = 0;
};

} // namespace pistagem::report
